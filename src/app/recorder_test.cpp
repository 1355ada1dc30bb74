/*
 * Drives a Recorder against files in a scratch directory, compares what is on disk with the
 * expected script and feeds it back to ParseScript. The recorder is still open while its file is
 * read, so the checks also rely on the flush after each event.
 */
#include "app/recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/script.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RecorderTest, CoalescesRunsAndKeepsAValidScriptAtEveryStep) {
  const std::string path = testing::ScratchDir() + "/session.txt";
  Recorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path, error)) << error;
  recorder.Clock(100);
  recorder.Tick();
  recorder.Clock(100);
  recorder.Tick();
  // Flushed as it goes: what is on disk now is a whole script.
  std::vector<ScriptCommand> commands;
  EXPECT_TRUE(ParseScript(path, Contents(path), commands, error)) << error;
  // These are "clock 100" and "tick 2": the second Clock(100) adds no line, and the header comment
  // yields no command.
  EXPECT_EQ(commands.size(), 2u);

  // Nine more ticks make 11, which takes the rewritten line from one digit to two.
  for (int i = 0; i < 9; ++i) {
    recorder.Clock(100);
    recorder.Tick();
  }
  recorder.KeyDown(90);
  recorder.KeyUp(37);
  recorder.Clock(101);
  recorder.Timer();
  recorder.Clock(101);
  recorder.Timer();
  recorder.Paint();
  recorder.Clock(101);
  recorder.Tick();
  const std::string text = Contents(path);
  // The header line is cut off first. The paint ends the timer run, and the last tick has no clock
  // line before it because 101 is already written.
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "clock 100\ntick 11\ndown Z\nup LEFT\nclock 101\ntimer 2\npaint 1\ntick 1\n");
  EXPECT_TRUE(ParseScript(path, text, commands, error)) << error;
}

TEST(RecorderTest, AnUnwritablePathIsRefused) {
  Recorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.Open(testing::ScratchDir() + "/no/such/dir/rec.txt", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(recorder.recording());
}

}  // namespace
}  // namespace velmora
