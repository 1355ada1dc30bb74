/*
 * Builds the ordered list of folders that may hold the stage and picks one from it.
 * BuiltDataPlaces gathers what the build and the caller know, InstalledProgram decides which order
 * applies, DataFolderSearch lists the folders, and FindDataFolder tests them on disk. An empty
 * string means the working directory in that list, but an unknown or absent folder in DataPlaces,
 * so the two must not be mixed.
 */
#include "app/shell/data_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/shell/build_info.h"
#include "map/map.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The names are UTF-8 on every system, the Windows program's folder too.
fs::path Native(const std::string& utf8) { return fs::u8path(utf8); }

// Refuses an empty folder, as StagePath would turn it into the working directory's file.
bool HoldsStage(const std::string& folder) {
  std::error_code ignored;
  return !folder.empty() && fs::is_regular_file(Native(StagePath(folder)), ignored);
}

// `relative` from `folder`, without the "bin/.." a message would show.
std::string Beside(const std::string& folder, const std::string& relative) {
  if (relative.empty() || relative == ".") return folder;
  return (Native(folder) / Native(relative)).lexically_normal().u8string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code failed;
  const bool same = fs::equivalent(Native(a), Native(b), failed);
  // When the disk cannot compare them, as when neither folder exists, the spellings decide.
  return failed ? Native(a).lexically_normal() == Native(b).lexically_normal() : same;
}

std::string DataFromProgram(const DataPlaces& places) {
  return places.programFolder.empty() ? "" : Beside(places.programFolder, places.dataFromProgram);
}

}  // namespace

DataPlaces BuiltDataPlaces(const std::string& programFolder, const std::string* chosen) {
  DataPlaces places;
  places.chosen = chosen != nullptr;
  if (chosen != nullptr) places.chosenFolder = *chosen;
  places.programFolder = programFolder;
  places.installedProgramFolder = kInstalledProgramFolder;
  places.installedDataFolder = kInstalledDataFolder;
  places.dataFromProgram = kDataFromProgram;
  return places;
}

bool InstalledProgram(const DataPlaces& places) {
  if (places.installedProgramFolder.empty() && places.installedDataFolder.empty()) return false;
  if (places.programFolder.empty()) return HoldsStage(places.installedDataFolder);
  // The second test finds a moved prefix: from opt/usr/games, "../share/games/velmora" leads to
  // opt/usr/share/games/velmora.
  return SameFolder(places.programFolder, places.installedProgramFolder) || HoldsStage(DataFromProgram(places));
}

std::vector<std::string> DataFolderSearch(const DataPlaces& places) {
  if (places.chosen) {
    // "dir/" is "dir": the files' names are joined to it with a slash of
    // their own, and every message would show two.
    std::string folder = places.chosenFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // "./" has become "." by now and so gives "", while "/" keeps its one slash.
    return {folder == "." ? "" : folder};
  }
  std::vector<std::string> folders;
  // A folder met again keeps its first, earlier place.
  const auto add = [&folders](const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  };
  const bool installed = InstalledProgram(places);
  if (installed) add(places.programFolder.empty() ? places.installedDataFolder : DataFromProgram(places));
  add("");
  // Beside itself: the build folder's program, the Windows zip's.
  if (!places.programFolder.empty()) add(places.programFolder);
  if (!installed && !places.installedDataFolder.empty()) add(places.installedDataFolder);
  return folders;
}

std::string FindDataFolder(const DataPlaces& places) {
  const std::vector<std::string> folders = DataFolderSearch(places);
  std::error_code ignored;
  for (const std::string& folder : folders) {
    // exists() accepts even a directory by the stage's name here; elsewhere only a regular file
    // counts.
    if (folder.empty() ? fs::exists(kStageFile, ignored) : HoldsStage(folder)) return folder;
  }
  // The list has at least one entry on both paths, so front() is valid.
  return folders.front();
}

std::string StagePath(const std::string& dataFolder) {
  return dataFolder.empty() ? kStageFile : dataFolder + "/" + kStageFile;
}

}  // namespace velmora
