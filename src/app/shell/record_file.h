#pragma once
// The few plain file calls the recorder makes, on a descriptor so that no
// write is buffered behind its back. One file per system, side by side:
// record_file_posix.cpp and record_file_win32.cpp (where the path goes
// through the UTF-16 API, as every path of the program does).
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {
namespace record_file {

enum class Opening {
  kExisting,  // the file must be there; it is not emptied
  kNew,       // the file must not be there yet; it is made
  kEmptied,   // made, or emptied if it is there
};

// A descriptor open for writing, or -1 with errno set; a path holding a NUL
// byte is refused (EINVAL) rather than cut short.
int Open(const std::string& utf8Path, Opening how);
// True for a regular file, which can be sought in and cut.
bool IsRegular(int fd);
// The new offset, or -1.
int64_t SeekTo(int fd, int64_t at);
bool CutAt(int fd, int64_t length);
// Writes some of `size` bytes: the count written, or -1 with errno set.
int WriteSome(int fd, const char* data, size_t size);
int Close(int fd);
int Remove(const std::string& utf8Path);

}  // namespace record_file
}  // namespace velmora
