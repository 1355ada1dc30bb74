/*
 * Keeps no state: each call maps to one system call, with failures left in the return value and
 * errno. Only the open is retried on EINTR, so whoever calls WriteSome handles interruptions and
 * short counts.
 */
#include "app/shell/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {
namespace record_file {

int Open(const std::string& utf8Path, Opening how) {
  if (utf8Path.find('\0') != std::string::npos) {
    errno = EINVAL;  // refused rather than cut short
    return -1;
  }
  // With O_EXCL, kNew fails on a name that is already taken, even by a dangling link.
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC |
                    (how == Opening::kNew ? O_CREAT | O_EXCL : how == Opening::kEmptied ? O_CREAT | O_TRUNC : 0);
  int fd;
  do {
    fd = open(utf8Path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);  // a FIFO waits for its reader
  return fd;
}

bool IsRegular(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

int64_t SeekTo(int fd, int64_t at) { return lseek(fd, static_cast<off_t>(at), SEEK_SET); }

bool CutAt(int fd, int64_t length) { return ftruncate(fd, static_cast<off_t>(length)) == 0; }

int WriteSome(int fd, const char* data, size_t size) {
  // The cap keeps the count within int; a larger buffer takes several calls.
  return static_cast<int>(write(fd, data, size > 0x40000000 ? 0x40000000 : size));
}

int Close(int fd) { return close(fd); }

int Remove(const std::string& utf8Path) { return unlink(utf8Path.c_str()); }

}  // namespace record_file
}  // namespace velmora
