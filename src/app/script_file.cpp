/*
 * Reads a script file into memory in chunks and checks the size of the file and of each line on
 * the way, so that an oversized one is given up early. A failure leaves the text empty and an
 * error that begins with the given name, or with the path if there is none.
 */
#include "app/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/printable.h"
#include "base/open_file.h"

namespace velmora {

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error,
                    const std::string& name) {
  text.clear();
  const std::string shownPath = Printable(name.empty() ? path : name, 256);
  errno = 0;
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    error = shownPath + ": " + std::strerror(errno != 0 ? errno : ENOENT);
    return false;
  }
  std::vector<char> buffer(size_t{1} << 16);
  int64_t line = 1;
  size_t lineBytes = 0;  // of the line being read, so far
  std::string tooLarge;
  size_t got = 0;
  while (tooLarge.empty() && (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    for (size_t i = 0; i < got; ++i) {
      // This byte would be number kMaxScriptBytes + 1, so a file of exactly the limit is accepted.
      if (text.size() + i == kMaxScriptBytes) {
        tooLarge = "the script is larger than " + std::to_string(kMaxScriptBytes) +
                   " bytes, the most a script may be";
        break;
      }
      // lineBytes carries over from chunk to chunk, so a long line is caught across them too; the
      // newline itself isn't counted.
      if (buffer[i] == '\n') {
        ++line;
        lineBytes = 0;
      } else if (++lineBytes > kMaxScriptLineBytes) {
        tooLarge = "the line is longer than " + std::to_string(kMaxScriptLineBytes) +
                   " bytes, the most a script line may be";
        break;
      }
    }
    if (tooLarge.empty()) text.append(buffer.data(), got);
  }
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  const bool failed = tooLarge.empty() && std::ferror(file) != 0;
  // Saved before fclose, which may change errno.
  const int savedErrno = errno != 0 ? errno : EIO;
  std::fclose(file);
  if (!tooLarge.empty()) {
    text.clear();
    error = shownPath + ":" + std::to_string(line) + ": " + tooLarge;
    return false;
  }
  if (failed) {
    text.clear();
    error = shownPath + ": " + std::strerror(savedErrno);
    return false;
  }
  return true;
}

}  // namespace velmora
