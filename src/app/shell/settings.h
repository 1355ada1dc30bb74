#pragma once
// The player's settings file, as every window reads it: window scale,
// fullscreen, autopause, rumble, the sound's volumes and mute, and key
// bindings, read once at start. A
// missing file is fine; a line that cannot be understood is reported and
// skipped, never fatal. The menu writes what the player changes back into
// it (app/shell/settings_text.h). Where the file lies, how it is opened and
// what a key's name means are the platform's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/bindings.h"
#include "app/shell/game_sound.h"

namespace velmora {

struct Settings {
  int scale = 1;           // 1 to 8
  bool scaleAuto = false;  // the largest scale that fits the desktop
  // The file or the command line named a scale (or auto); without one the
  // window takes the largest that fits with room to spare, or the one it
  // had last time.
  bool scaleGiven = false;
  bool fullscreenGiven = false;
  bool scaleFromState = false;  // the scale is last time's, not the player's word
  bool fullscreen = false;
  bool autopause = true;
  bool rumble = true;      // a pad with a motor rumbles when the hero is hurt
  bool titleKeys = true;   // the keys shown over the title screen (title-keys)
  SoundSettings sound;     // effects-volume, music-volume, mute
  KeyBindings keys;
};

// A platform's keys as the file names them (SDL's key names everywhere).
class KeyNaming {
 public:
  virtual ~KeyNaming() = default;
  // The platform's key for a name; false for a name it does not know.
  virtual bool Find(const std::string& name, int32_t& key) const = 0;
  // The virtual key (keys.h) a platform's key is, or key::kNone.
  virtual uint32_t VirtualKey(int32_t key) const = 0;
  // Alt, which makes every key held with it the system's.
  virtual bool IsAlt(int32_t key) const = 0;
};

// Why a key cannot be bound to an action (the shell's own keys, Alt), with
// the key written as `shown`; empty when it can.
std::string CannotBind(const KeyNaming& naming, int32_t key, const std::string& shown);

// The largest settings file read: 1 MiB, thousands of times what one needs.
constexpr uint64_t kMaxSettingsBytes = uint64_t{1} << 20;
// The skipped lines named one by one; the rest are counted.
constexpr size_t kMaxSettingsProblemsShown = 5;

// Reads a settings file line by line over `settings`. `path` names the file
// in the messages.
class SettingsReader {
 public:
  SettingsReader(const std::string& path, Settings& settings, const KeyNaming& naming, size_t shown)
      : path_(path), settings_(settings), naming_(naming), shown_(shown) {}

  // Line `number` (from 1) as read, its line break taken off. False when it
  // could not be understood: then "path:number: what is wrong; skipped" is added to
  // `problems` while they hold fewer than `shown`.
  bool Line(int64_t number, const std::string& raw, std::vector<std::string>& problems);

 private:
  enum class Section { kWindow, kKeys, kUnknown };

  std::string Apply(const std::string& text);
  std::string Set(const std::string& name, const std::string& value);
  std::string Bind(const std::string& name, const std::string& value);
  // The action other than `action` that this file has bound `key` to, or -1.
  int Bound(int32_t key, size_t action) const;

  const std::string path_;
  Settings& settings_;
  const KeyNaming& naming_;
  const size_t shown_;
  Section section_ = Section::kWindow;
  bool bound_[kActionCount] = {};
};

// Reads the settings file the platform opened, `file`, to its end, line by
// line, over `settings`, its keys named by `naming`, closes it, and gives
// back every problem: one message for each of the first `shown` lines
// skipped, then "path: and N more lines skipped", and a read that stopped;
// or, for a null `file` (errno set by the failed open), "path: cannot be
// read: reason". `path` names the file in them. Where the file lies,
// whether it may be read at all and how it is opened are the platform's.
std::vector<std::string> ReadOpenedSettings(std::FILE* file, const std::string& path, Settings& settings,
                                            const KeyNaming& naming, size_t shown);

}  // namespace velmora
