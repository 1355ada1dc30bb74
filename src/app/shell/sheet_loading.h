#pragma once
#include <memory>
#include <string>

namespace velmora {

class SoftwareCanvas;
struct ProgramShell;

// Loads the three sheets from `dataFolder` (empty: the working directory);
// a sheet that cannot be loaded is said once on standard error, and the game
// runs on with the missing-picture pattern in its place; so is a sheet
// smaller than the game draws from, which is drawn from as it is. Returns
// `canvas`.
SoftwareCanvas& LoadSheetsSayingWhy(SoftwareCanvas& canvas, const std::string& dataFolder);

// The same lines for the same sheets, where the pixels are not wanted: each
// file is checked, and decoded only where its headers cannot tell.
void CheckSheetsSayingWhy(const std::string& dataFolder);

// A program whose replays draw on the software canvas, which `canvas`
// keeps: made and its sheets loaded as above when a replay wants one, and
// the sheets only checked where the replay writes no frame. A canvas can
// always be had; a sheet that cannot be read is drawn as a placeholder.
void ReplayOnSoftwareCanvas(ProgramShell& shell, std::unique_ptr<SoftwareCanvas>& canvas);

}  // namespace velmora
