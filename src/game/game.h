#pragma once
// The whole game state and the four handlers that the shells call: a tick,
// a key press, a key release and a paint.
#include <cstdint>
#include <optional>
#include <string>

#include "base/box.h"
#include "base/platform.h"
#include "enemy/enemy.h"
#include "hero/bomb.h"
#include "hero/player.h"
#include "hero/shot.h"
#include "hero/sword.h"
#include "map/map.h"

namespace velmora {

class Canvas;

constexpr int32_t SCENE_TITLE = 0;
constexpr int32_t SCENE_PLAY = 1;
constexpr int32_t SCENE_GAMEOVER = 2;
constexpr int32_t SCENE_READY = 3;
constexpr int32_t SCENE_CLEAR = 4;
constexpr int32_t SCENE_OPENING = 5;

// Virtual-key codes the game reacts to.
constexpr uint32_t VK_SPACE_KEY = 32;
constexpr uint32_t VK_LEFT_KEY = 37;
constexpr uint32_t VK_UP_KEY = 38;
constexpr uint32_t VK_RIGHT_KEY = 39;
constexpr uint32_t VK_DOWN_KEY = 40;
constexpr uint32_t VK_C_KEY = 67;
constexpr uint32_t VK_X_KEY = 88;
constexpr uint32_t VK_Z_KEY = 90;

constexpr int32_t kOpeningTicks = 70;
constexpr int32_t kOpeningSecondPictureAt = 50;
constexpr int32_t kReadyTicks = 70;
constexpr int32_t kTitlePromptShownUpTo = 32;
constexpr int32_t kTitleBlinkCycle = 48;

struct STATUS {
  int32_t remaining = 20;
  int32_t lives = 3;

  static constexpr auto Fields() {
    return std::make_tuple(Field("remaining", &STATUS::remaining), Field("lives", &STATUS::lives));
  }
};
static_assert(ListsEveryField<STATUS>(), "a STATUS field is missing from STATUS::Fields");

class GAME {
 public:
  int32_t scene = SCENE_OPENING;
  int32_t mapLoaded = 0;
  int32_t titleBlink = 0;
  int32_t readyCount = 0;
  int32_t openingCount = 0;
  int32_t spreadCount = 0;
  int32_t randDivisor = 0;
  STATUS status;
  PLAYER player;
  SWORD sword;
  SHOT shot;
  BOMB bomb;
  ENEMY enemies[kEnemyCount];
  MAP map;

  // Every field of the state by its state-line name, in the order declared;
  // the state line and `expect` read this list, and game.cpp checks that it
  // is whole.
  static constexpr auto Fields() {
    return std::make_tuple(Field("scene", &GAME::scene), Field("mapLoaded", &GAME::mapLoaded),
                           Field("titleBlink", &GAME::titleBlink),
                           Field("readyCount", &GAME::readyCount),
                           Field("openingCount", &GAME::openingCount),
                           Field("spreadCount", &GAME::spreadCount),
                           Field("randDivisor", &GAME::randDivisor), Field("status", &GAME::status),
                           Field("player", &GAME::player), Field("sword", &GAME::sword),
                           Field("shot", &GAME::shot), Field("bomb", &GAME::bomb),
                           Field("enemies", &GAME::enemies), Field("map", &GAME::map));
  }

  // Builds the state in its fixed order; the stage is read from
  // `stagePath`. A file that cannot be opened is reported through
  // TakeStageFailure and the game goes on with the cells as they were.
  explicit GAME(Platform& platform, std::string stagePath = kStageFile);
  GAME(const GAME&) = delete;
  GAME& operator=(const GAME&) = delete;

  void OnTimer();
  void OnKeyDown(uint32_t virtualKey);
  void OnKeyUp();
  // Composes the current scene into the canvas's back buffer. Showing it
  // is the shell's work.
  void OnPaint(Canvas& canvas);

  // The stage file could not be read, by the constructor or by the first
  // play frame, which reads it again. Each failure is handed out once; the
  // shell asks after building the game and after every paint, and a program
  // ends there with the game's message.
  std::optional<StageFailure> TakeStageFailure();

 private:
  void LoadStage();
  void ResetStage();
  void PlayTick(int64_t clockSeconds);
  void PaintPlay(Canvas& canvas);

  Platform& platform_;
  std::string stagePath_;
  std::optional<StageFailure> stageFailure_;
};

}  // namespace velmora
