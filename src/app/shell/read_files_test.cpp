#include "app/shell/read_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A data folder with a stage, a sheet and a sound, and a file of no one's
// beside it; each target is one way of naming a file to write.
TEST(ReadFilesTest, AFileIsKnownUnderEveryNameAndOnlyWhenItExists) {
  const std::string base = testing::ScratchDir() + "/read-files";
  fs::remove_all(base);
  const std::string data = base + "/data";
  fs::create_directories(data + "/sound");
  for (const char* name : {"map1.txt", "op.bmp", "sound/swing.wav"}) std::ofstream(data + "/" + name) << name;
  std::ofstream(base + "/mine.txt") << "mine";
  fs::create_symlink("data/op.bmp", base + "/link-to-sheet.bmp");
  fs::create_hard_link(data + "/sound/swing.wav", base + "/hard-linked.wav");
  fs::create_symlink("nowhere.txt", base + "/dangling.txt");

  std::vector<ReadFile> read = GameFiles(data);
  read.push_back({base + "/script.txt", "the script"});
  std::ofstream(base + "/script.txt") << "tick\n";
  const struct {
    std::string target;
    std::string lost;
  } cases[] = {
      {data + "/map1.txt", "the stage file map1.txt"},
      {data + "/./sound/../map1.txt", "the stage file map1.txt"},
      {base + "/link-to-sheet.bmp", "the sheet op.bmp"},
      {base + "/hard-linked.wav", "the sound swing.wav"},
      {base + "/script.txt", "the script"},
      {base + "/mine.txt", ""},
      {base + "/new.txt", ""},       // nothing there yet
      {base + "/dangling.txt", ""},  // a link to nothing: writing makes a new file
      {data + "/Tavrin.bmp", ""},    // a sheet that is not there is nothing to lose
      {data, ""},                    // the folder itself is no file of the game's
  };
  for (const auto& c : cases) EXPECT_EQ(OverwrittenBy(c.target, read), c.lost) << c.target;
}

}  // namespace
}  // namespace velmora
