#pragma once
// Opening a script to read. A script may come from a pipe or a FIFO
// (`--replay <(...)`, a recording played as it is made), so it need not be
// a regular file; but a FIFO that no program writes to must not hold the
// start for ever. Called by ReadScriptLines alone; one file per system
// defines it (script_open_posix.cpp, script_open_win32.cpp).
#include <cstdio>
#include <string>

namespace velmora {

// The file at the UTF-8 `path`, open to read in binary, or nullptr with
// errno set. On POSIX systems it is opened without waiting for a writer and
// then read as any file is: a FIFO with no writer reads as empty.
std::FILE* OpenScript(const std::string& path);

}  // namespace velmora
