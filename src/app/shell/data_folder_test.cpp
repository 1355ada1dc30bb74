#include "app/shell/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/build_info.h"
#include "app/shell/stage_failure.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A scratch tree: an empty folder to start in, and a program's folder whose
// data folder may hold a stage. The working directory is put back after.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("velmora-data-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "start");
    fs::create_directories(root_ / "program");
    fs::current_path(root_ / "start");
  }
  void TearDown() override {
    fs::current_path(before_);
    fs::remove_all(root_);
  }
  std::string program() const { return (root_ / "program").string(); }
  // The data folder that the program's folder leads to, as configured.
  std::string installed() const {
    return std::string(kDataFromProgram) == "." ? program() : program() + "/" + kDataFromProgram;
  }
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "1\n";
  }

  fs::path before_;
  fs::path root_;
};

TEST_F(DataFolderTest, TheWorkingDirectoryComesFirstThenTheProgramsDataFolder) {
  EXPECT_EQ(DataFolderSearch(""), std::vector<std::string>{""});
  EXPECT_EQ(DataFolderSearch(program()), (std::vector<std::string>{"", installed()}));
}

TEST_F(DataFolderTest, AStageInTheWorkingDirectoryWins) {
  Touch(fs::u8path(installed()) / "map1.txt");
  Touch(root_ / "start" / "map1.txt");
  EXPECT_EQ(FindDataFolder(program()), "");
}

TEST_F(DataFolderTest, WithoutOneTheProgramsDataFolderIsRead) {
  Touch(fs::u8path(installed()) / "map1.txt");
  EXPECT_EQ(FindDataFolder(program()), installed());
  EXPECT_EQ(StagePath(FindDataFolder(program())), installed() + "/map1.txt");
  EXPECT_EQ(FindDataFolder(""), "") << "a program that does not know its folder reads the working directory";
}

TEST_F(DataFolderTest, WithNoStageAnywhereTheWorkingDirectorysFileIsTheOneThatFails) {
  EXPECT_EQ(FindDataFolder(program()), "");
  EXPECT_EQ(StagePath(""), "map1.txt");
  // A folder by the stage's name is not a stage.
  fs::create_directories(fs::u8path(installed()) / "map1.txt");
  EXPECT_EQ(FindDataFolder(program()), "");
}

TEST(StageFailureExplainedTest, NamesTheFileEveryFolderLookedInAndWhy) {
  const StageFailure failure{"map1.txt", "No such file or directory"};
  EXPECT_EQ(StageFailureExplained(failure, {"", "C:\\Games\\Velmora"}, "C:\\Users\\Ann\\Desktop"),
            "Velmora has to stop: its stage file map1.txt could not be read.\n"
            "\n"
            "It was looked for in:\n"
            "    C:\\Users\\Ann\\Desktop  (the folder it was started in)\n"
            "    C:\\Games\\Velmora  (the game's own folder)\n"
            "\n"
            "map1.txt: No such file or directory\n"
            "\n"
            "Keep map1.txt and the three .bmp sheets together in the game's folder, as they came.");
  EXPECT_NE(StageFailureExplained(failure, {""}, "").find("    .  (the folder it was started in)\n"),
            std::string::npos)
      << "a working directory that cannot be named is shown as .";
}

}  // namespace
}  // namespace velmora
