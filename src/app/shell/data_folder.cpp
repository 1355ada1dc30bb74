#include "app/shell/data_folder.h"

#include <filesystem>
#include <system_error>

#include "app/shell/build_info.h"
#include "map/map.h"

namespace velmora {

std::vector<std::string> DataFolderSearch(const std::string& programFolder) {
  std::vector<std::string> folders{""};
  if (programFolder.empty()) return folders;
  const std::string fromProgram = kDataFromProgram;
  folders.push_back(fromProgram == "." ? programFolder : programFolder + "/" + fromProgram);
  return folders;
}

std::string FindDataFolder(const std::string& programFolder) {
  std::error_code ignored;
  const std::vector<std::string> folders = DataFolderSearch(programFolder);
  // The working directory's stage counts whatever it is (a folder of that
  // name too), so that its failure is the one reported.
  if (std::filesystem::exists(kStageFile, ignored)) return "";
  for (const std::string& folder : folders) {
    // The names are UTF-8 on every system, the Windows program's folder too.
    if (!folder.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(StagePath(folder)), ignored)) {
      return folder;
    }
  }
  return "";
}

std::string StagePath(const std::string& dataFolder) {
  return dataFolder.empty() ? kStageFile : dataFolder + "/" + kStageFile;
}

}  // namespace velmora
