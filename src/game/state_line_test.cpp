/*
 * Checks the JSON state line of a new game character for character, then looks up single values
 * and whole boxes by dotted path. Both tests build a real GAME from a small stage file, so a
 * renamed, moved or added field shows up here as a changed line or a failed lookup.
 */
#include "game/state_line.h"

#include <gtest/gtest.h>

#include "base/null_platform.h"
#include "game/game.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

TEST(StateLineTest, AFreshGameReadsAsItsFieldNames) {
  NullPlatform platform;
  GAME game(platform, testing::OpenStageFile());
  const std::string line = StateLine(game);
  const std::string head =
      R"({"scene":5,"mapLoaded":0,"titleBlink":0,"readyCount":0,"openingCount":0,"spreadCount":0,)"
      R"("randDivisor":0,"status":{"remaining":20,"lives":3},)"
      R"("player":{"hp":80,"swordPower":10,"shotPower":5,"bombPower":15,"x":320,"y":160,"facing":4,)"
      R"("speed":4,"frame":0,"walkCount":0,"actionCount":0,"moveKey":0,"action":0,"dead":0,)"
      R"("invulnerable":0,"invulnCount":0,"box":[0,0,0,0],"shotStock":15,"shotActive":0,)"
      R"("bombStock":5,"bombActive":0},"sword":{"x":0,"y":0,"box":[0,0,0,0],"count":0,"frame":0},)"
      R"("shot":{"frame":0,"count":0,"box":[0,0,0,0],"dir":0,"x":0,"y":0,"launched":0},)"
      R"("bomb":{"x":0,"y":0,"fuse":0,"blast":[0,0,0,0],"placed":0,"exploded":0},)";
  const std::string enemy =
      R"({"hp":15,"power":4,"x":64,"y":64,"box":[68,68,91,91],"frame":0,"animCount":0,"dir":4,)"
      R"("speed":2,"chasing":0,"dead":0,"counted":0,"frozen":0})";
  std::string enemies = R"("enemies":[)";
  // The enemies are identical in a new game because they spread out only once play begins.
  for (int i = 0; i < kEnemyCount; ++i) enemies += (i > 0 ? "," : "") + enemy;
  enemies += "],";
  std::string map = R"("map":[)";
  for (int i = 0; i < 200; ++i) {
    const int row = i / 20, col = i % 20;
    // The default stage is 10 rows of 20 cells, with 1 around the edge and 0 inside.
    const bool border = row == 0 || row == 9 || col == 0 || col == 19;
    map += std::string(i > 0 ? "," : "") + (border ? "1" : "0");
  }
  map += "]}";
  EXPECT_EQ(line, head + enemies + map);
}

TEST(StateLineTest, LookupsFollowTheSameNames) {
  NullPlatform platform;
  // The cell at column 1, row 1 has index 1 * 20 + 1 = 21, which the path map.21 must reach. Its
  // negative value shows that the sign is kept.
  GAME game(platform, testing::OpenStageFile({{1, 1, -7}}));
  game.player.box = {1, 2, 3, 4};
  game.enemies[3].hp = -2;
  struct LookupCase {
    const char* path;
    std::vector<int64_t> values;
  };
  const LookupCase cases[] = {
      {"scene", {5}},
      {"status.lives", {3}},
      {"player.box", {1, 2, 3, 4}},
      {"player.box.0", {1}},
      {"enemies.3.hp", {-2}},
      {"map.21", {-7}},
      {"bomb.blast.3", {0}},
  };
  for (const LookupCase& c : cases) {
    std::vector<int64_t> values;
    EXPECT_TRUE(LookupState(game, c.path, values)) << c.path;
    EXPECT_EQ(values, c.values) << c.path;
  }
  std::vector<int64_t> values;
  // Indexes one past the end fail, as does a step below a plain number. Empty parts count as names
  // too, so a doubled or trailing dot asks for a field with an empty name and matches nothing.
  for (const char* missing : {"", "nope", "player.nope", "enemies.20", "map.200", "player.box.4",
                              "scene.0", "player..x", "status.lives."}) {
    EXPECT_FALSE(LookupState(game, missing, values)) << missing;
  }
}

}  // namespace
}  // namespace velmora
