#pragma once
#include <cstdint>
#include <string>

#include "sheets/layout.h"

namespace velmora {

// What to say of a sheet read at `width` x `height` when that is smaller
// than `layout` says the game draws from: the parts of its sprites that lie
// outside it are left undrawn, which would look like the game's fault if
// nothing said why. Empty for a sheet of the layout's size or larger. `path`
// names the file as the shell's other sheet messages do; it is shown escaped.
std::string SmallSheetWarning(const SheetLayout& layout, const std::string& path, int32_t width,
                              int32_t height);

}  // namespace velmora
