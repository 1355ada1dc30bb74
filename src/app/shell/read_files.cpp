/*
 * Lists the files a game loads, each with a phrase for messages, and tells whether an output would
 * land on one of a given list.
 */
#include "app/shell/read_files.h"

#include <filesystem>
#include <system_error>

#include "app/shell/data_folder.h"
#include "app/shell/sound_bank.h"
#include "map/map.h"
#include "render/canvas.h"

namespace velmora {

std::vector<ReadFile> GameFiles(const std::string& dataFolder) {
  std::vector<ReadFile> files;
  files.push_back({StagePath(dataFolder), std::string("the stage file ") + kStageFile});
  for (int32_t i = 0; i < kSheetCount; ++i) {
    const auto sheet = static_cast<Sheet>(i);
    files.push_back({SheetPath(sheet, dataFolder), "the sheet " + std::string(InfoOf(sheet).fileName)});
  }
  // Null entries in the name tables are skipped.
  const auto sound = [&](const char* name) {
    if (name != nullptr) files.push_back({SoundPath(dataFolder, name), "the sound " + std::string(name) + ".wav"});
  };
  for (const char* name : kCueSoundNames) sound(name);
  for (const char* name : kMusicSoundNames) sound(name);
  return files;
}

std::string OverwrittenBy(const std::string& target, const std::vector<ReadFile>& read) {
  namespace fs = std::filesystem;
  std::error_code missing;
  if (!fs::exists(fs::u8path(target), missing)) return "";
  for (const ReadFile& file : read) {
    std::error_code failed;
    // Compares the files themselves, not their names, so a link or a ./ form still matches. With
    // an error_code the call returns false instead of throwing, so a listed file that is missing
    // is passed over.
    if (fs::equivalent(fs::u8path(target), fs::u8path(file.path), failed)) return file.what;
  }
  return "";
}

}  // namespace velmora
