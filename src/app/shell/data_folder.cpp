#include "app/shell/data_folder.h"

#include <filesystem>
#include <system_error>

#include "app/shell/build_info.h"
#include "map/map.h"

namespace velmora {

std::string FindDataFolder(const std::string& programFolder) {
  std::error_code ignored;
  if (programFolder.empty() || std::filesystem::exists(kStageFile, ignored)) return "";
  const std::string installed = programFolder + "/" + kDataFromProgram;
  if (std::filesystem::is_regular_file(StagePath(installed), ignored)) return installed;
  return "";
}

std::string StagePath(const std::string& dataFolder) {
  return dataFolder.empty() ? kStageFile : dataFolder + "/" + kStageFile;
}

}  // namespace velmora
