#include "app/sdl/program_folder.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace velmora {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every link and every "." and ".." resolved; empty when it
// does not name a file.
std::string Resolved(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return "";
  std::string result(resolved);
  std::free(resolved);
  return result;
}

bool RunnableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FromKernel() {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return "";
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string FromArgv0(const std::string& argv0) {
  if (argv0.empty()) return "";
  if (argv0.find('/') != std::string::npos) return RunnableFile(argv0) ? Resolved(argv0) : "";
  // A bare name: the first of PATH's folders that holds it, as execvp
  // found it; an empty entry is the working directory.
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  const std::string folders(path);
  size_t start = 0;
  for (;;) {
    const size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + argv0;
    if (RunnableFile(candidate)) return Resolved(candidate);
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

}  // namespace

std::string ProgramFolder(const char* argv0) {
  std::string program = FromKernel();
  if (program.empty() && argv0 != nullptr) program = FromArgv0(argv0);
  return FolderOf(program);
}

}  // namespace velmora
