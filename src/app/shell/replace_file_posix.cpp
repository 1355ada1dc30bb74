/*
 * Replaces a file by way of a sibling named path + ".new", and reads one back whole. The sibling
 * lies in the same folder because rename cannot cross filesystems. The steps run in order:
 * folders, write, sync, close, rename. A failure after the open removes the sibling and leaves the
 * old file as it was.
 */
#include "app/shell/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/shell/printable.h"

namespace velmora {
namespace {

bool Fail(const std::string& path, int error, std::string& message) {
  // An error of 0 becomes EIO, so a failure is not reported as a success.
  message = Printable(path, kShownPathBytes) + ": " + std::strerror(error != 0 ? error : EIO);
  return false;
}

// Makes every folder above `path` that is not there yet.
bool MakeFolders(const std::string& path) {
  // Starting at 1 skips the root's slash: "/a/b/c.txt" makes "/a", then "/a/b".
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string& error) {
  if (path.empty() || path.find('\0') != std::string::npos) return Fail(path, EINVAL, error);
  if (!MakeFolders(path)) return Fail(path, errno, error);
  // The new file keeps the old one's permissions.
  mode_t mode = 0644;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;
  const std::string fresh = path + ".new";
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return Fail(fresh, errno, error);
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // A write of 0 bytes sets no errno, so it counts as a full disk.
      const int why = got < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(fresh.c_str());
      return Fail(fresh, why, error);
    }
    written += static_cast<size_t>(got);
  }
  // On the disk before the rename, so the name never points at nothing.
  const bool synced = ::fsync(fd) == 0;
  // The first error is the one reported: a failed close counts only if the sync worked.
  int why = synced ? 0 : errno;
  if (::close(fd) != 0 && synced) why = errno;
  if (why != 0) {
    ::unlink(fresh.c_str());
    return Fail(fresh, why, error);
  }
  if (::rename(fresh.c_str(), path.c_str()) != 0) {
    // Saved first, since unlink may change errno.
    why = errno;
    ::unlink(fresh.c_str());
    return Fail(path, why, error);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return errno == ENOENT;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

}  // namespace velmora
