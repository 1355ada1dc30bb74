#pragma once
#include <string>

namespace velmora {

// The folder that holds the running program, with every link resolved:
// from the kernel's link to it (/proc/self/exe), which nothing can fool;
// where /proc is not there (a chroot, a container without it), from how the
// program was started, argv[0]: a path with a slash is taken from the
// working directory, a bare name is looked up in PATH as the shell did.
// Empty when neither tells.
std::string ProgramFolder(const char* argv0);

}  // namespace velmora
