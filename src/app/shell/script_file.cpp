#include "app/shell/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/shell/printable.h"
#include "app/shell/script_open.h"

namespace velmora {

bool ReadScriptLines(const std::string& path, const std::function<bool(std::string_view)>& take,
                     std::string& error, const std::string& name) {
  const std::string shownPath = Printable(name.empty() ? path : name, kShownPathBytes);
  errno = 0;
  std::FILE* file = OpenScript(path);
  if (file == nullptr) {
    error = shownPath + ": " + std::strerror(errno != 0 ? errno : ENOENT);
    return false;
  }
  std::vector<char> buffer(size_t{1} << 16);
  std::string partial;  // the start of a line that goes on in the next block
  bool taking = true;
  auto hand = [&](std::string_view line) {
    if (taking) taking = take(line);
  };
  int64_t line = 1;
  size_t total = 0;      // bytes read before this block
  size_t lineBytes = 0;  // of the line being read, so far
  std::string tooLarge;
  size_t got = 0;
  while (tooLarge.empty() && (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    size_t lineStart = 0;  // in this block
    for (size_t i = 0; i < got; ++i) {
      if (total + i == kMaxScriptBytes) {
        tooLarge = "the script is larger than " + std::to_string(kMaxScriptBytes) +
                   " bytes, the most a script may be";
        break;
      }
      if (buffer[i] == '\n') {
        const std::string_view rest(buffer.data() + lineStart, i - lineStart);
        if (partial.empty()) {
          hand(rest);
        } else {
          partial.append(rest);
          hand(partial);
          partial.clear();
        }
        lineStart = i + 1;
        ++line;
        lineBytes = 0;
      } else if (++lineBytes > kMaxScriptLineBytes &&
                 !(lineBytes == kMaxScriptLineBytes + 1 && buffer[i] == '\r')) {
        // (A carriage return before the line break is no part of the line.)
        tooLarge = "the line is longer than " + std::to_string(kMaxScriptLineBytes) +
                   " bytes, the most a script line may be";
        break;
      }
    }
    if (tooLarge.empty() && taking) partial.append(buffer.data() + lineStart, got - lineStart);
    total += got;
  }
  const bool failed = tooLarge.empty() && std::ferror(file) != 0;
  const int savedErrno = errno != 0 ? errno : EIO;
  std::fclose(file);
  if (!tooLarge.empty()) {
    error = shownPath + ":" + std::to_string(line) + ": " + tooLarge;
    return false;
  }
  if (failed) {
    error = shownPath + ": " + std::strerror(savedErrno);
    return false;
  }
  if (!partial.empty()) hand(partial);  // a last line with no break
  return true;
}

}  // namespace velmora
