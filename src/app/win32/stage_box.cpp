#include "app/win32/stage_box.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "app/shell/stage_failure.h"
#include "app/win32/text.h"

namespace velmora {

// The box's title, by which a test finds it; not "Velmora", the game
// window's.
constexpr wchar_t kStageBoxTitle[] = L"Velmora cannot read its stage";

namespace {

// A Windows reader expects one kind of separator in a path.
std::string WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

void ShowStageBox(const StageFailure& failure, const std::vector<std::string>& searchedFolders, bool chosen) {
  std::vector<std::string> searched = searchedFolders;
  for (std::string& folder : searched) folder = WindowsPath(folder);
  StageFailure shown = failure;
  shown.path = WindowsPath(shown.path);
  const std::string text = StageFailureExplained(shown, searched, chosen, WorkingDirectoryUtf8());
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), kStageBoxTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

int ShowUnreadableStage(const StageFailure& failure, const std::vector<std::string>& searched, bool chosen) {
  ShowStageBox(failure, searched, chosen);
  return SayUnreadableStage(failure);
}

}  // namespace velmora
