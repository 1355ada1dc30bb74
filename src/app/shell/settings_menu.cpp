/*
 * Runs a menu change along one path: the menu model already holds the new value, Apply hands it to
 * the window or the sound, and Save then changes that one setting in the settings file. Open
 * copies the current state into the model first, so a command starts from values that match the
 * window. Key bindings go through KeyForAction instead, which needs the menu to be waiting for a
 * key. A failed save leaves the change in force and shows in the model's note.
 */
#include "app/shell/settings_menu.h"

#include <cstdio>
#include <utility>

#include "app/shell/replace_file.h"
#include "app/shell/settings_text.h"

namespace velmora {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

const char* YesNo(bool on) { return on ? "yes" : "no"; }

}  // namespace

SettingsMenu::SettingsMenu(MenuHost& host, GameSound& sound, std::string settingsPath, bool rumble)
    : host_(host), sound_(sound), settingsPath_(std::move(settingsPath)), rumble_(rumble) {}

void SettingsMenu::Open(int32_t maxScale) {
  MenuValues& values = menu_.values();
  values.scale = host_.WindowScale();
  // The limit is not allowed below the scale in use: with a window at 5 and a maxScale of 4, the
  // menu gets 5 as its maximum.
  values.maxScale = maxScale < values.scale ? values.scale : maxScale;
  values.fullscreen = host_.Fullscreen();
  values.autopause = host_.Autopause();
  values.rumble = rumble_;
  values.effectsVolume = sound_.settings().effectsVolume;
  values.musicVolume = sound_.settings().musicVolume;
  values.muted = sound_.settings().muted;
  FillKeys();
  menu_.Open();
}

void SettingsMenu::FillKeys() {
  for (size_t a = 0; a < kActionCount; ++a) {
    int32_t keys[kMaxKeysPerAction] = {};
    const size_t count = host_.Bindings().KeysOf(static_cast<Action>(a), keys);
    std::string shown;
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) shown += ", ";
      shown += Upper(host_.KeyName(keys[i]));
    }
    menu_.values().keys[a] = shown;
  }
}

void SettingsMenu::Apply(MenuCommand command) {
  const MenuValues& values = menu_.values();
  switch (command) {
    case MenuCommand::kScale:
      host_.SetWindowScale(values.scale);
      Save("window", "scale", std::to_string(values.scale));
      break;
    case MenuCommand::kFullscreen:
      host_.SetFullscreen(values.fullscreen);
      // The window may refuse, so the model and the file take what it reports afterwards, not what
      // was asked.
      menu_.values().fullscreen = host_.Fullscreen();
      Save("window", "fullscreen", YesNo(host_.Fullscreen()));
      break;
    case MenuCommand::kAutopause:
      host_.SetAutopause(values.autopause);
      Save("window", "autopause", YesNo(values.autopause));
      break;
    case MenuCommand::kSound: {
      // A copy taken before Change, so that the old values can be compared and just the changed
      // ones written.
      const SoundSettings before = sound_.settings();
      sound_.Change(values.effectsVolume, values.musicVolume, values.muted);
      if (values.effectsVolume != before.effectsVolume) {
        Save("window", "effects-volume", std::to_string(values.effectsVolume));
      }
      if (values.musicVolume != before.musicVolume) Save("window", "music-volume", std::to_string(values.musicVolume));
      if (values.muted != before.muted) Save("window", "mute", YesNo(values.muted));
      break;
    }
    case MenuCommand::kRumble:
      rumble_ = values.rumble;
      host_.SetRumble(rumble_);
      Save("window", "rumble", YesNo(rumble_));
      break;
    default:
      break;
  }
}

void SettingsMenu::KeyForAction(int32_t key) {
  const int action = menu_.waitingAction();
  // The action is read first because KeyTaken ends the wait, after which waitingAction gives -1.
  // The wait ends for refused keys too.
  menu_.KeyTaken();
  if (action < 0 || host_.IsEscape(key)) return;
  const std::string name = host_.KeyName(key);
  if (name.empty()) return;
  MenuValues& values = menu_.values();
  if (!host_.WhyNotBindable(key, name).empty()) {
    values.note = Upper(name) + " IS THE SHELL'S OWN KEY";
    return;
  }
  const int other = host_.Bindings().ActionOf(key);
  // A key the action already has is no conflict: it is bound again, with a count of 1.
  if (other >= 0 && other != action) {
    values.note = Upper(name) + " ALREADY IS " + kMenuActionNames[other];
    return;
  }
  host_.Bindings().Bind(static_cast<Action>(action), &key, 1);
  FillKeys();
  Save("keys", kActions[static_cast<size_t>(action)].name, name);
}

// Reads the file afresh for each change and replaces it whole with one value altered, so lines
// edited by hand while the game runs are kept.
void SettingsMenu::Save(const std::string& section, const std::string& name, const std::string& value) {
  if (settingsPath_.empty()) return;
  std::string text;
  std::string error;
  if (!ReadWholeFile(settingsPath_, text)) {
    // Written over, the player's file would be lost.
    std::fprintf(stderr, "velmora: cannot read %s to change it; the change lasts until the game ends\n",
                 settingsPath_.c_str());
    menu_.values().note = "NOT SAVED: SETTINGS FILE UNREADABLE";
    return;
  }
  if (!ReplaceFile(settingsPath_, SetSettingInText(text, section, name, value), error)) {
    std::fprintf(stderr, "velmora: cannot write the settings: %s\n", error.c_str());
    // A player sees the menu, not standard error.
    menu_.values().note = "NOT SAVED: SETTINGS FILE UNWRITABLE";
  }
}

}  // namespace velmora
