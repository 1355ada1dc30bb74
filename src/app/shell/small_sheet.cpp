/*
 * Compares a sheet's size with its layout and words the warning, or returns an empty string when
 * there is nothing to say.
 */
#include "app/shell/small_sheet.h"

#include "app/shell/printable.h"

namespace velmora {

namespace {

std::string Dimensions(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

std::string SmallSheetWarning(const SheetLayout& layout, const std::string& path, int32_t width,
                              int32_t height) {
  // Both sides must reach the layout's: 100 x 2000 against 384 x 480 still warns.
  if (width >= layout.width && height >= layout.height) return "";
  return "velmora: sheet " + Printable(path, kShownPathBytes) + " is " + Dimensions(width, height) +
         " pixels, smaller than the " + Dimensions(layout.width, layout.height) +
         " the game draws from; what lies outside it is not drawn";
}

}  // namespace velmora
