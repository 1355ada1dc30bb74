/*
 * Finds the folder by reading /proc/self/exe and cutting the path at its last slash.
 */
#include "app/sdl/program_folder.h"

#include <unistd.h>

#include <vector>

namespace velmora {

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink truncates silently, so a full buffer counts as failure.
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return "";
  const std::string path(buffer.data(), static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace velmora
