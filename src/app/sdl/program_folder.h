#pragma once
#include <string>

namespace velmora {

// The folder that holds the running program, from the kernel's link to it;
// empty when it cannot be read.
std::string ProgramFolder();

}  // namespace velmora
