// OpenFile where the system takes a UTF-8 path as it is.
#include "base/open_file.h"

#include <cerrno>

namespace velmora {

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
  if (utf8Path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(utf8Path.c_str(), mode);
}

}  // namespace velmora
