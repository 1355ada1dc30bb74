#include "game/game.h"

#include <utility>

#include "game/combat.h"
#include "game/status_panel.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {

// The state fields as listed, then the three members that are not state:
// laid out so, GAME has its size only when no field is missing from the
// list. (A field of four bytes or less placed just before `enemies` could
// hide in the alignment padding there; keep new fields with their kind.)
static_assert(LaidOutAsListed<GAME, Platform*, std::string, std::optional<StageFailure>>(0),
              "a GAME field is missing from GAME::Fields");

GAME::GAME(Platform& platform, std::string stagePath)
    : platform_(platform), stagePath_(std::move(stagePath)) {
  LoadStage();
  player.Reset();
  sword.count = 0;
  sword.frame = 0;
  shot.Clear();
  bomb.Clear();
  status.remaining = 20;
  status.lives = 3;
}

void GAME::LoadStage() {
  StageFailure failure;
  if (!LoadMap(map, stagePath_, failure)) stageFailure_ = std::move(failure);
}

std::optional<StageFailure> GAME::TakeStageFailure() {
  std::optional<StageFailure> failure = std::move(stageFailure_);
  stageFailure_.reset();
  return failure;
}

void GAME::OnKeyDown(uint32_t virtualKey) {
  switch (virtualKey) {
    case VK_SPACE_KEY:
      if (scene == SCENE_TITLE) scene = SCENE_READY;
      break;
    case VK_LEFT_KEY:
      player.moveKey = DIR_LEFT;
      break;
    case VK_UP_KEY:
      player.moveKey = DIR_UP;
      break;
    case VK_RIGHT_KEY:
      player.moveKey = DIR_RIGHT;
      break;
    case VK_DOWN_KEY:
      player.moveKey = DIR_DOWN;
      break;
    case VK_C_KEY:
      player.action = ACT_BOMB;
      if (player.bombStock != 0) {
        if (player.bombActive == 0) player.bombStock -= 1;
        player.bombActive = 1;
      }
      break;
    case VK_X_KEY:
      player.action = ACT_THROW;
      if (player.shotStock != 0) {
        if (player.shotActive == 0) player.shotStock -= 1;
        player.shotActive = 1;
      }
      break;
    case VK_Z_KEY:
      player.action = ACT_SWORD;
      break;
    default:
      break;
  }
}

void GAME::OnKeyUp() {
  player.frame = 0;
  player.moveKey = 0;
  player.walkCount = 0;
}

void GAME::ResetStage() {
  player.Reset();
  for (ENEMY& enemy : enemies) enemy.Reset();
  status.remaining = 20;
  spreadCount = 0;
}

void GAME::OnTimer() {
  const int64_t clockSeconds = platform_.ClockSeconds();
  switch (scene) {
    case SCENE_TITLE:
      titleBlink += 1;
      break;
    case SCENE_PLAY:
      PlayTick(clockSeconds);
      break;
    case SCENE_READY:
      if (readyCount == 0) ResetStage();
      readyCount += 1;
      break;
    case SCENE_OPENING:
      openingCount += 1;
      break;
    default:
      break;
  }
  platform_.RequestRepaint();
}

void GAME::PlayTick(int64_t clockSeconds) {
  if (status.remaining <= 0) scene = SCENE_CLEAR;

  if (player.action == ACT_NONE) player.Step(map);
  sword.Place(player);
  if (player.shotActive == 1) {
    shot.Step(player, map);
  } else {
    shot.Clear();
  }
  if (player.bombActive == 1) {
    bomb.Step(player);
  } else {
    bomb.Clear();
  }

  for (ENEMY& enemy : enemies) {
    randDivisor += 2;
    // The opening spread takes 21 steps: the 21st pushes enemy 0 one place
    // beyond enemy 19.
    if (spreadCount <= 20) {
      enemy.x += spreadCount * 24;
      spreadCount += 1;
    }
    if (enemy.dead == 0) {
      ResolveCombat(sword, enemy, player, shot, bomb);
      if (player.invulnerable == 0) {
        enemy.frozen = 0;
        enemy.Move(player, randDivisor, clockSeconds, map);
      } else if (enemy.frozen == 0) {
        enemy.Move(player, randDivisor, clockSeconds, map);
      }
    }
    if (enemy.dead == 1 && enemy.counted == 0) {
      status.remaining -= 1;
      enemy.counted = 1;
    }
  }
  if (randDivisor >= 40) randDivisor = 0;

  if (player.dead == 1) {
    if (status.lives != 0) {
      status.lives -= 1;
      scene = SCENE_READY;
    } else {
      scene = SCENE_GAMEOVER;
    }
  }
}

void GAME::OnPaint(Canvas& canvas) {
  canvas.SelectSheet(Sheet::kScreen);
  switch (scene) {
    case SCENE_TITLE:
      DrawRect(canvas, sheet::kTitle, 0, 0);
      if (titleBlink <= kTitlePromptShownUpTo) {
        DrawRect(canvas, sheet::kTitlePrompt, 114, 378);
      } else if (titleBlink >= kTitleBlinkCycle) {
        // Ticks that came without paints may have carried the count past
        // the end of the cycle; it restarts all the same.
        titleBlink = 0;
      }
      break;
    case SCENE_PLAY:
      PaintPlay(canvas);
      break;
    case SCENE_GAMEOVER:
      DrawRect(canvas, sheet::kGameOver, 0, 0);
      break;
    case SCENE_READY:
      DrawRect(canvas, sheet::kReady, 0, 0);
      if (readyCount >= kReadyTicks) {
        scene = SCENE_PLAY;
        readyCount = 0;
      }
      break;
    case SCENE_CLEAR:
      DrawRect(canvas, sheet::kClear, 0, 0);
      break;
    case SCENE_OPENING:
      if (openingCount < kOpeningSecondPictureAt) {
        DrawRect(canvas, sheet::kOpeningFirst, 0, 0);
      } else if (openingCount < kOpeningTicks) {
        DrawRect(canvas, sheet::kOpeningSecond, 0, 0);
      } else {
        scene = SCENE_TITLE;
        openingCount = 0;
      }
      break;
    default:
      break;
  }
  canvas.EndFrame();
}

// The play frame draws its layers in order, and some draws also change the
// state; every such change of a play paint is one of the marked lines here:
//   [state] the stage file is read again on the first play frame;
//   [state] the shot's spin and the sword's strike advance by one paint;
//   [state] the hero's walk or action advances, and a finished action ends;
//   [state] each live enemy's animation advances, and one whose hit points
//           are used up is marked dead (the next tick counts it off).
void GAME::PaintPlay(Canvas& canvas) {
  DrawStatusPanel(canvas, status, player);

  canvas.SelectSheet(Sheet::kHero);
  if (mapLoaded != 1) {  // [state]
    LoadStage();
    mapLoaded = 1;
  }
  DrawMap(map, canvas);
  if (player.shotActive == 1) shot.Draw(canvas);  // [state] shot.count, shot.frame
  if (player.bombActive == 1) bomb.Draw(canvas);
  sword.Draw(player, canvas);  // [state] sword.count, sword.frame
  if (player.action == ACT_NONE) {  // [state]
    sword.count = 0;
    sword.frame = 0;
  }
  player.Draw(canvas);  // [state] walkCount, actionCount, frame; action back to ACT_NONE

  canvas.SelectSheet(Sheet::kEnemy);
  for (ENEMY& enemy : enemies) {
    // [state] animCount, frame; dead once hp <= 0
    if (enemy.dead == 0 && enemy.counted == 0) enemy.Draw(canvas);
  }
}

}  // namespace velmora
