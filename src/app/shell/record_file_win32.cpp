/*
 * The C runtime's counterpart, in which a path must first pass WidePathOf; if that fails, the
 * result is -1 and no file is touched.
 */
#include "app/shell/record_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <wchar.h>

#include "base/open_file.h"

namespace velmora {
namespace record_file {

int Open(const std::string& utf8Path, Opening how) {
  // Without _O_BINARY each '\n' would go out as "\r\n", and the file offsets would run ahead of
  // the byte counts returned.
  const int flags = _O_WRONLY | _O_BINARY |
                    (how == Opening::kNew ? _O_CREAT | _O_EXCL : how == Opening::kEmptied ? _O_CREAT | _O_TRUNC : 0);
  std::wstring wide;
  return WidePathOf(utf8Path, wide) ? _wopen(wide.c_str(), flags, _S_IREAD | _S_IWRITE) : -1;
}

bool IsRegular(int fd) {
  struct _stati64 info;
  return _fstati64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

int64_t SeekTo(int fd, int64_t at) { return _lseeki64(fd, at, SEEK_SET); }

bool CutAt(int fd, int64_t length) { return _chsize_s(fd, length) == 0; }

int WriteSome(int fd, const char* data, size_t size) {
  // Of 0x50000000 bytes only 0x40000000 go out, which fits the int result; the caller sends the
  // rest.
  return _write(fd, data, static_cast<unsigned>(size > 0x40000000 ? 0x40000000 : size));
}

int Close(int fd) { return _close(fd); }

int Remove(const std::string& utf8Path) {
  std::wstring wide;
  return WidePathOf(utf8Path, wide) ? _wunlink(wide.c_str()) : -1;
}

}  // namespace record_file
}  // namespace velmora
