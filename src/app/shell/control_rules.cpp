/*
 * Turns window, pointer and pad events into changes of one PauseState and calls on the sink passed
 * in. The sink also answers whether the menu is open or play is on, so nothing of that is kept
 * here.
 */
#include "app/shell/control_rules.h"

namespace velmora {

void ControlRules::TogglePause(ControlSink& sink) {
  pause_.Toggle();
  sink.PauseChanged(pause_.paused());
}

bool ControlRules::EndsPause(ControlSink& sink) {
  if (!pause_.Press()) return false;
  sink.PauseChanged(false);
  return true;
}

void ControlRules::WindowLeft(ControlSink& sink) {
  const bool was = pause_.paused();
  pause_.WindowLeft();
  // Reports only the change, so leaving twice sends one call.
  if (!was && pause_.paused()) sink.PauseChanged(true);
}

void ControlRules::PadLost(ControlSink& sink) {
  // The player may not have let go on purpose: hold the game until they are back.
  if (pause_.paused() || sink.MenuOpen() || !sink.InPlay()) return;
  pause_.PadLost();
  sink.PauseChanged(true);
}

void ControlRules::OpenMenu(ControlSink& sink) {
  // WindowBack goes first, since a press while away ends no pause. No PauseChanged follows: the
  // menu takes over holding the game.
  pause_.WindowBack();
  pause_.Press();
  sink.OpenMenu();
}

void ControlRules::Click(int32_t x, int32_t y, bool left, ControlSink& sink) {
  pause_.WindowBack();
  if (EndsPause(sink)) return;
  if (left && sink.MenuOpen()) sink.MenuPointer(x, y, true);
}

void ControlRules::PointerMoved(int32_t x, int32_t y, ControlSink& sink) {
  if (sink.MenuOpen()) sink.MenuPointer(x, y, false);
}

void ControlRules::PadInMenu(uint32_t virtualKey, int32_t escape, ControlSink& sink) {
  MenuKey menuKey;
  if (!MenuKeyOfPad(virtualKey, menuKey)) return;
  if (!sink.MenuWaitsForKey()) {
    sink.MenuPress(menuKey);
  } else if (menuKey == MenuKey::kBack) {
    sink.MenuKeyForAction(escape);
  }
}

}  // namespace velmora
