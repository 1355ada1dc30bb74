#include "app/shell/audio_render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/exit_codes.h"
#include "app/shell/sound_format.h"
#include "app/shell/wav_file.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

// A run that fails keeps its sound track up to the failure as a WAV file
// that reads: the sizes in its header count the samples written.
TEST(AudioRenderTest, ARunThatFailsLeavesAWholeTrackUpToTheFailure) {
  // Past the title, then the ready screen, then the first play frame.
  const std::string toPlay = "tick 70\ndown SPACE\nup SPACE\ntick 80\n";
  const struct {
    const char* what;
    std::string script;
    bool stageGoes;
    int exitCode;
    // Ticks of sound in the track: one for each timer event heard, and
    // the closing one after the last.
    int64_t ticks;
  } cases[] = {
      // The 141st tick's paint is the first play frame, which fails: its
      // sound is the closing tick.
      {"the stage gone by the first play frame", toPlay, true, kExitNoStageOrDisplay, 141},
      {"an expect that fails", "tick 5\nexpect scene 1\ntick 5\n", false, kExitExpectFailed, 6},
      {"the end of the script", "tick 12\n", false, 0, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = testing::ScratchDir();
    const std::string stage = folder + "/map1.txt";
    std::FILE* file = std::fopen(stage.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const std::string text = testing::StageText();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const std::string script = folder + "/play.txt";
    file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fwrite(c.script.data(), 1, c.script.size(), file);
    std::fclose(file);
    const std::string track = folder + "/out.wav";

    SoundSettings settings;
    settings.music = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The stage is read at the start; it goes once the run has begun and
    // is read again at the first play frame.
    const int code = RunReplayWithAudio(
        script, folder, track, settings, [](int&) -> Canvas* { return nullptr; },
        [&]() {
          if (c.stageGoes) std::remove(stage.c_str());
        });
    ::testing::internal::GetCapturedStdout();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.exitCode) << said;

    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(ReadWavFile(track, samples, error)) << error;
    EXPECT_EQ(static_cast<int64_t>(samples.size()), c.ticks * kSamplesPerTick);
  }
}

}  // namespace
}  // namespace velmora
