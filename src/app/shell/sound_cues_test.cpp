#include "app/shell/sound_cues.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/script_runner.h"
#include "game/game.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

const char* const kCueNames[kCueCount] = {"start",     "ready",      "swing",         "throw",
                                          "shot-hit",  "bomb-drop",  "bomb-burst",    "scarab-hurt",
                                          "scarab-defeated", "hero-hurt", "life-lost", "game-over",
                                          "stage-clear", "dry-click"};

// The cues a script gives, as "TICK name" in the order they come: the tick
// is the number of timer events run when the cue was observed.
std::vector<std::string> CuesOf(const std::string& script, const std::string& stage, std::string* musicLog = nullptr) {
  ScriptRunner runner;
  std::string error;
  EXPECT_TRUE(runner.Load(testing::WriteScratchFile("cues.txt", script), error)) << error;
  EXPECT_TRUE(runner.StartGame(stage));
  static testing::DrawLog canvas;
  EXPECT_TRUE(runner.FirstPaint(canvas));
  SoundCues cues;
  std::vector<std::string> heard;
  Music music = Music::kNone;
  auto observe = [&]() {
    const Cues now = cues.Observe(runner.game());
    for (int i = 0; i < kCueCount; ++i) {
      if (now.Has(static_cast<Cue>(i))) heard.push_back(std::to_string(runner.ticksRun()) + " " + kCueNames[i]);
    }
    if (musicLog != nullptr && cues.music() != music) {
      music = cues.music();
      *musicLog += std::to_string(runner.ticksRun()) + ":" + std::to_string(static_cast<int>(music)) + " ";
    }
  };
  observe();
  for (;;) {
    const ScriptRunner::Event event = runner.Step();
    if (event == ScriptRunner::Event::kEnd) break;
    EXPECT_NE(event, ScriptRunner::Event::kFailed) << runner.failure() << "\n" << script;
    if (event == ScriptRunner::Event::kFailed) break;
    observe();
  }
  return heard;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Joined(const std::vector<std::string>& heard, const char* leaveOut = nullptr) {
  std::string all;
  for (const std::string& h : heard) {
    if (leaveOut != nullptr && h.find(leaveOut) != std::string::npos) continue;
    all += (all.empty() ? "" : ", ") + h;
  }
  return all;
}

// From the opening to the first play tick: the title shows after the paint
// of tick 70, Space there is seen by tick 71 (the ready screen's first), and
// the paint of tick 140, the ready screen's 70th, turns to play.
const std::string kToPlay = "tick 70\ndown SPACE\nup SPACE\ntick 70\nexpect scene 1\n";
const std::string kThroughTheReadyScreen = "71 start, 140 ready";

TEST(SoundCues, EachScriptGivesItsCuesAtItsTicks) {
  const std::string open = testing::OpenStageFile();
  const struct {
    const char* what;
    std::string script;
    std::string cues;  // after the two of the way to play
  } cases[] = {
      {"the way to play alone", kToPlay, ""},
      {"a swing; Z again within it starts none; Z after it does",
       kToPlay + "down Z\ntick\nup Z\ntick 5\ndown Z\ntick 20\nexpect player.action 0\ndown Z\ntick\n",
       ", 141 swing, 167 swing"},
      {"a shot thrown down ends at the wall: no hit",
       kToPlay + "down X\ntick\nexpect player.shotStock 14\ntick 30\nexpect player.shotActive 0\n", ", 141 throw"},
      {"a shot thrown up strikes a scarab of the row above, far from any wall",
       kToPlay + "down UP\ntick\nup UP\ndown X\ntick 6\nexpect player.shotActive 1\ntick\nexpect player.shotActive 0\n",
       ", 142 throw, 148 shot-hit, 148 scarab-hurt"},
      {"a bomb bursts on the 80th tick of its fuse",
       kToPlay + "down C\ntick 79\nexpect bomb.exploded 0\ntick\nexpect bomb.exploded 1\ntick 30\n",
       ", 141 bomb-drop, 220 bomb-burst"},
      {"X with the 15 shots gone clicks; so does C with the 5 bombs gone",
       kToPlay + Repeat("down X\nup X\ntick 20\n", 15) + "expect player.shotStock 0\ndown X\ntick\n" +
           Repeat("down C\nup C\ntick 100\n", 5) + "expect player.bombStock 0\ndown C\ntick\n",
       ", 141 throw, 161 throw, 181 throw, 201 throw, 221 throw, 241 throw, 261 throw, 281 throw, 301 throw, "
       "321 throw, 341 throw, 361 throw, 381 throw, 401 throw, 421 throw, 441 dry-click, 442 bomb-drop, "
       "521 bomb-burst, 542 bomb-drop, 621 bomb-burst, 642 bomb-drop, 721 bomb-burst, 742 bomb-drop, "
       "821 bomb-burst, 842 bomb-drop, 921 bomb-burst, 942 dry-click"},
      {"keys in the opening, the title and before the ready screen's reset sound nothing",
       "down Z\ndown X\ntick 70\ndown C\ndown SPACE\ndown X\ntick 70\n", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Joined(CuesOf(c.script, open)), kThroughTheReadyScreen + c.cues) << c.what;
  }
}

TEST(SoundCues, TheHeroHurtFallingAndTheGameLost) {
  // Standing among the scarabs: a hit every 60 ticks, the hero's time of
  // safety after one, 4 points each.
  const std::string arena = VELMORA_SOURCE_DIR "/tests/replay/stage.txt";
  const std::string firstLife =
      "tick 70\ndown SPACE\ntick 70\nclock 100\ndown UP\ntick 6\nup UP\ntick 19\nexpect player.hp 80\n"
      "tick\nexpect player.hp 76\ntick 59\nexpect player.hp 76\ntick\nexpect player.hp 72\n"
      "tick 1080\nexpect player.hp 0\nexpect scene 1\ntick\nexpect scene 3\nexpect status.lives 2\n";
  const std::vector<std::string> heard = CuesOf(firstLife, arena);
  EXPECT_EQ(Joined(heard, "hero-hurt"), kThroughTheReadyScreen + ", 1307 life-lost");
  std::vector<std::string> hurts;
  for (const std::string& h : heard) {
    if (h.find("hero-hurt") != std::string::npos) hurts.push_back(h);
  }
  ASSERT_EQ(hurts.size(), 20u) << "80 hit points, 4 a hit";
  EXPECT_EQ(hurts[0], "166 hero-hurt");
  EXPECT_EQ(hurts[1], "226 hero-hurt");
  EXPECT_EQ(hurts[19], "1306 hero-hurt");

  std::string music;
  const std::string allLives = "tick 70\ndown SPACE\ntick 70\nclock 100\ndown UP\ntick 6\nup UP\ntick 6000\nexpect scene 2\n";
  EXPECT_EQ(Joined(CuesOf(allLives, arena, &music), "hero-hurt"),
            kThroughTheReadyScreen +
                ", 1307 life-lost, 1377 ready, 2556 life-lost, 2626 ready, 3805 life-lost, 3875 ready, 5054 game-over");
  // Title music from the start, none in the ready screens and after the
  // end, the play loop in play.
  EXPECT_EQ(music, "0:1 71:0 140:2 1307:0 1377:2 2556:0 2626:2 3805:0 3875:2 5054:0 ");
}

TEST(SoundCues, TheStageClearedWithEveryWeapon) {
  std::ifstream in(VELMORA_SOURCE_DIR "/tests/replay/clear.txt");
  std::stringstream script;
  script << in.rdbuf();
  const std::vector<std::string> heard = CuesOf(script.str(), VELMORA_SOURCE_DIR "/tests/replay/stage.txt");
  const std::string all = Joined(heard);
  // Scarabs beaten by a bomb's burst lose their 15 points at once: beaten,
  // never hurt, on the tick of the burst (its paint marks them).
  EXPECT_NE(all.find("663 bomb-burst, 663 scarab-defeated"), std::string::npos) << all;
  // A sword's two strokes, 10 points each: hurt on one tick, beaten the next.
  EXPECT_NE(all.find("153 scarab-hurt, 154 scarab-defeated"), std::string::npos) << all;
  // The last scarab is counted off the tick after its paint, and the tick
  // after that finds none left.
  EXPECT_NE(all.find("2154 scarab-hurt, 2155 scarab-defeated, 2157 stage-clear"), std::string::npos) << all;
  EXPECT_EQ(all.rfind("stage-clear"), all.find("stage-clear")) << "once";
}

TEST(SoundCues, TheFirstObservationStartsNothing) {
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Load(testing::WriteScratchFile("none.txt", "tick\n"), error)) << error;
  ASSERT_TRUE(runner.StartGame(testing::OpenStageFile()));
  SoundCues cues;
  EXPECT_EQ(cues.music(), Music::kNone);
  runner.game().scene = SCENE_CLEAR;  // as if a whole session had gone before
  EXPECT_TRUE(cues.Observe(runner.game()).Empty());
  EXPECT_EQ(cues.music(), Music::kNone);
}

}  // namespace
}  // namespace velmora
