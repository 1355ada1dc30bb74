#include "app/shell/script_open.h"

#include "base/open_file.h"

namespace velmora {

// Windows has no FIFO that an opening waits on: a plain opening serves.
std::FILE* OpenScript(const std::string& path) { return OpenFile(path, "rb"); }

}  // namespace velmora
