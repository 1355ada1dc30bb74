#include "app/shell/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/stage_failure.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A scratch tree to start in ("start", the working directory while a test
// runs, put back after) beside an installed prefix ("usr": the program in
// usr/games, its data in usr/share/games/velmora, as Debian's games have
// them), a moved copy of it ("opt/usr"), and a build folder ("build").
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("velmora-data-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    for (const char* folder : {"start", "usr/games", "opt/usr/games", "build"}) fs::create_directories(root_ / folder);
    fs::current_path(root_ / "start");
  }
  void TearDown() override {
    fs::current_path(before_);
    fs::remove_all(root_);
  }
  std::string At(const std::string& relative) const { return (root_ / relative).string(); }
  // The places of a Linux build configured for the prefix usr/.
  DataPlaces Linux(const std::string& programFolder) const {
    DataPlaces places;
    places.programFolder = programFolder;
    places.installedProgramFolder = At("usr/games");
    places.installedDataFolder = At("usr/share/games/velmora");
    places.dataFromProgram = "../share/games/velmora";
    return places;
  }
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "1\n";
  }

  fs::path before_;
  fs::path root_;
};

TEST_F(DataFolderTest, AnInstalledProgramLooksInItsDataFolderFirst) {
  // Where it was installed: no stage need be there yet to tell it.
  EXPECT_EQ(DataFolderSearch(Linux(At("usr/games"))),
            (std::vector<std::string>{At("usr/share/games/velmora"), "", At("usr/games")}));
  // Moved with its data: relative to itself, not the configured place.
  Touch(root_ / "opt/usr/share/games/velmora/map1.txt");
  EXPECT_EQ(DataFolderSearch(Linux(At("opt/usr/games"))),
            (std::vector<std::string>{At("opt/usr/share/games/velmora"), "", At("opt/usr/games")}));
  // Not knowing where it stands (no /proc, a bare argv[0]): the configured
  // data folder when it holds the stage.
  Touch(root_ / "usr/share/games/velmora/map1.txt");
  EXPECT_EQ(DataFolderSearch(Linux("")), (std::vector<std::string>{At("usr/share/games/velmora"), ""}));
}

TEST_F(DataFolderTest, AProgramThatIsNotInstalledLooksInTheWorkingDirectoryThenBesideItself) {
  Touch(root_ / "usr/share/games/velmora/map1.txt");
  EXPECT_EQ(DataFolderSearch(Linux(At("build"))),
            (std::vector<std::string>{"", At("build"), At("usr/share/games/velmora")}));
  EXPECT_EQ(DataFolderSearch(Linux("")), (std::vector<std::string>{At("usr/share/games/velmora"), ""}));
  fs::remove(root_ / "usr/share/games/velmora/map1.txt");
  EXPECT_EQ(DataFolderSearch(Linux("")), (std::vector<std::string>{"", At("usr/share/games/velmora")}));
  // The Windows zip: no installed layout, the data beside the exe.
  DataPlaces zip;
  zip.programFolder = At("build");
  zip.dataFromProgram = ".";
  EXPECT_EQ(DataFolderSearch(zip), (std::vector<std::string>{"", At("build")}));
  EXPECT_EQ(DataFolderSearch(DataPlaces{}), std::vector<std::string>{""}) << "the browser: the working directory";
}

TEST_F(DataFolderTest, DataPointsAtOneFolderAlone) {
  for (const std::string& program : {At("usr/games"), At("build"), std::string()}) {
    DataPlaces places = Linux(program);
    places.chosen = true;
    places.chosenFolder = "elsewhere";
    EXPECT_EQ(DataFolderSearch(places), std::vector<std::string>{"elsewhere"}) << program;
    EXPECT_EQ(FindDataFolder(places), "elsewhere") << "its failure is the one said";
    places.chosenFolder = ".";
    EXPECT_EQ(DataFolderSearch(places), std::vector<std::string>{""}) << "the working directory";
  }
  // A folder written with a slash at its end is the same folder.
  const struct {
    const char* given;
    const char* searched;
  } cases[] = {{"elsewhere/", "elsewhere"}, {"a/b//", "a/b"}, {"./", ""}, {"/", "/"}, {"/srv/", "/srv"}};
  for (const auto& c : cases) {
    DataPlaces places = Linux(At("build"));
    places.chosen = true;
    places.chosenFolder = c.given;
    EXPECT_EQ(DataFolderSearch(places), std::vector<std::string>{c.searched}) << c.given;
  }
}

TEST_F(DataFolderTest, TheFirstFolderThatHoldsTheStageIsRead) {
  Touch(root_ / "start/map1.txt");  // a stray stage where the game starts
  Touch(root_ / "usr/share/games/velmora/map1.txt");
  Touch(root_ / "build/map1.txt");
  EXPECT_EQ(FindDataFolder(Linux(At("usr/games"))), At("usr/share/games/velmora"));
  EXPECT_EQ(FindDataFolder(Linux(At("build"))), "");
  fs::remove(root_ / "start/map1.txt");
  EXPECT_EQ(FindDataFolder(Linux(At("build"))), At("build"));
  fs::remove(root_ / "build/map1.txt");
  EXPECT_EQ(FindDataFolder(Linux(At("build"))), At("usr/share/games/velmora"));
  EXPECT_EQ(StagePath(At("build")), At("build") + "/map1.txt");
}

TEST_F(DataFolderTest, WithNoStageAnywhereTheFirstFolderLookedInIsTheOneThatFails) {
  EXPECT_EQ(FindDataFolder(Linux(At("build"))), "");
  EXPECT_EQ(StagePath(""), "map1.txt");
  EXPECT_EQ(FindDataFolder(Linux(At("usr/games"))), At("usr/share/games/velmora"));
  // A folder by the stage's name is not a stage, beside the program...
  fs::create_directories(root_ / "build/map1.txt");
  EXPECT_EQ(FindDataFolder(Linux(At("build"))), "");
  // ...but in the working directory it is what fails, and is said.
  fs::create_directories(root_ / "start/map1.txt");
  Touch(root_ / "usr/share/games/velmora/map1.txt");
  EXPECT_EQ(FindDataFolder(Linux(At("build"))), "");
}

TEST(StageFailureExplainedTest, NamesTheFileEveryFolderLookedInAndWhy) {
  const StageFailure failure{"map1.txt", "No such file or directory"};
  EXPECT_EQ(StageFailureExplained(failure, {"", "C:\\Games\\Velmora"}, false, "C:\\Users\\Ann\\Desktop"),
            "Velmora has to stop: its stage file map1.txt could not be read.\n"
            "\n"
            "It was looked for in:\n"
            "    C:\\Users\\Ann\\Desktop  (the folder it was started in)\n"
            "    C:\\Games\\Velmora  (the game's own folder)\n"
            "\n"
            "map1.txt: No such file or directory\n"
            "\n"
            "Keep map1.txt and the three .bmp sheets together in the game's folder, as they came.");
  EXPECT_NE(StageFailureExplained(failure, {""}, false, "").find("    .  (the folder it was started in)\n"),
            std::string::npos)
      << "a working directory that cannot be named is shown as .";
}

// --data names the one folder looked in: the box says so, and does not send
// the player to the game's own folder, which was never looked in.
TEST(StageFailureExplainedTest, AFolderGivenWithDataIsNamedAsSuch) {
  const StageFailure failure{"D:\\Mods\\map1.txt", "No such file or directory"};
  const struct {
    std::vector<std::string> searched;
    const char* folderLine;
  } cases[] = {
      {{"D:\\Mods"}, "\n    D:\\Mods  (given with --data)\n\n"},
      {{""}, "\n    C:\\Users\\Ann  (given with --data)\n\n"},  // --data .
  };
  for (const auto& c : cases) {
    const std::string text = StageFailureExplained(failure, c.searched, true, "C:\\Users\\Ann");
    EXPECT_NE(text.find(c.folderLine), std::string::npos) << text;
    EXPECT_EQ(text.find("the game's own folder"), std::string::npos) << text;
    EXPECT_EQ(text.find("the game's folder"), std::string::npos) << text;
    EXPECT_NE(text.find("without --data"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace velmora
