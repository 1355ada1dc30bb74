#pragma once
#include <string>

namespace velmora {

class SoftwareCanvas;

// Loads the three sheets from `dataFolder` (empty: the working directory);
// a sheet that cannot be loaded is said once on standard error, and the game
// runs on with the missing-picture pattern in its place. Returns `canvas`.
SoftwareCanvas& LoadSheetsSayingWhy(SoftwareCanvas& canvas, const std::string& dataFolder);

// The same lines for the same sheets, where the pixels are not wanted: each
// file is checked, and decoded only where its headers cannot tell.
void CheckSheetsSayingWhy(const std::string& dataFolder);

}  // namespace velmora
