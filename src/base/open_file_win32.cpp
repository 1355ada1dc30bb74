// OpenFile on Windows: the name goes through the UTF-16 API.
#include "base/open_file.h"

#include <cerrno>
#include <cwchar>

namespace velmora {

bool WidePathOf(const std::string& utf8Path, std::wstring& wide) {
  // Tested before the conversion, which also refuses a NUL but would have it reported as EILSEQ.
  if (utf8Path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");
  std::u16string units;
  if (!Utf16FromUtf8(utf8Path, units)) {
    errno = EILSEQ;
    return false;
  }
  // With equal unit sizes this copies one for one, and surrogate pairs stay two units.
  wide.assign(units.begin(), units.end());
  return true;
}

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
  std::wstring path;
  if (!WidePathOf(utf8Path, path)) return nullptr;
  std::wstring wideMode;
  // Widening char by char suits ASCII modes such as "rb".
  for (const char* c = mode; *c != '\0'; ++c) wideMode.push_back(static_cast<wchar_t>(*c));
  return _wfopen(path.c_str(), wideMode.c_str());
}

}  // namespace velmora
