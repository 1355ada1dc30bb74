/*
 * Reads a settings file line by line into a Settings, skipping each line it cannot use with a
 * message instead of giving up on the file. ReadOpenedSettings splits the stream and hands the
 * lines to SettingsReader::Line, which strips them down and passes the rest to Apply; that follows
 * the section headers and sends `name = value` pairs to Set or Bind. Between these steps an empty
 * string means success and other text is the problem to report. The reader carries state from line
 * to line, the current section and the actions already bound, so lines must arrive in file order.
 */
#include "app/shell/settings.h"

#include <cerrno>
#include <cstring>

#include "app/shell/printable.h"
#include "app/shell/settings_words.h"
#include "app/shell/shell_keys.h"

namespace velmora {
namespace {

// Leaves `out` untouched when the word is none of these, so a flag keeps its earlier value after a
// bad line.
bool ParseFlag(const std::string& value, bool& out) {
  const std::string v = AsciiLower(value);
  if (v == "yes" || v == "true" || v == "on" || v == "1") {
    out = true;
    return true;
  }
  if (v == "no" || v == "false" || v == "off" || v == "0") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace

// Gives the reason a key is refused, or an empty string when it may be bound. `shown` goes into
// the message as it is, so the caller must have escaped it.
std::string CannotBind(const KeyNaming& naming, int32_t key, const std::string& shown) {
  if (IsKeptKey(naming.VirtualKey(key))) return "'" + shown + "' is kept for the menu, pausing, fullscreen and muting and cannot be bound";
  // Held, Alt makes every key a system key, which the game never gets
  // (its own press among them), so an action on it could not be done.
  if (naming.IsAlt(key)) return "'" + shown + "' cannot be bound: Alt is for the system's keys";
  return "";
}

// True means the line was used or had nothing to say; false means it was skipped. The result does
// not depend on whether a message was stored, which lets the caller count the skipped lines beyond
// the limit.
bool SettingsReader::Line(int64_t number, const std::string& raw, std::vector<std::string>& problems) {
  std::string text = raw;
  if (number == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 mark
  if (!text.empty() && text.back() == '\r') text.pop_back();
  // A '#' starts a comment anywhere in the line, so neither a name nor a value can contain one. A
  // ';' does so only as the first character: in `scale = 2 ; big` the value is `2 ; big`, which is
  // refused.
  const size_t hash = text.find('#');
  if (hash != std::string::npos) text.erase(hash);
  text = TrimBlanks(text);
  if (text.empty() || text[0] == ';') return true;
  std::string problem = Apply(text);
  if (problem.empty()) return true;
  if (problems.size() < shown_) {
    problems.push_back(Printable(path_, kShownPathBytes) + ":" + std::to_string(number) + ": " + problem +
                       "; skipped");
  }
  return false;
}

// Needs a text that is trimmed and not empty, as Line makes sure; front() and back() rely on it.
std::string SettingsReader::Apply(const std::string& text) {
  if (text.front() == '[') {
    // Also turns away a lone '[', whose last character is the '[' itself. Past this check the text
    // has at least two characters, so size() - 2 below cannot wrap around.
    if (text.back() != ']') return "a section header must end with ']'";
    const std::string name = AsciiLower(TrimBlanks(text.substr(1, text.size() - 2)));
    if (name == "window") {
      section_ = Section::kWindow;
    } else if (name == "keys") {
      section_ = Section::kKeys;
    } else {
      section_ = Section::kUnknown;
      return "unknown section [" + Printable(name) + "] (known: [window], [keys]), with all its lines";
    }
    return "";
  }
  // The empty result makes these lines count as accepted, so they add nothing to the number of
  // skipped lines.
  if (section_ == Section::kUnknown) return "";  // said once, at its header
  // Splits at the first '=' only, so a later one stays in the value: `up = =` asks for the key
  // named `=`.
  const size_t equals = text.find('=');
  if (equals == std::string::npos) return "expected 'name = value'";
  const std::string name = AsciiLower(TrimBlanks(text.substr(0, equals)));
  const std::string value = TrimBlanks(text.substr(equals + 1));
  if (value.empty()) return "'" + Printable(name) + "' has no value";
  return section_ == Section::kKeys ? Bind(name, value) : Set(name, value);
}

std::string SettingsReader::Set(const std::string& name, const std::string& value) {
  if (name == "scale") {
    if (AsciiLower(value) == "auto") {
      settings_.scaleAuto = true;
      settings_.scaleGiven = true;
      return "";
    }
    // Exactly one character is accepted, so `08` is refused although its value is in range. The
    // single digit then converts by subtraction: '3' - '0' is 3.
    if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
      return "scale takes a whole number from 1 to 8 or 'auto', got '" + Printable(value) + "'";
    }
    settings_.scale = value[0] - '0';
    settings_.scaleAuto = false;
    settings_.scaleGiven = true;
    return "";
  }
  if (name == "effects-volume" || name == "music-volume") {
    // The order matters: std::stoi throws on text without digits and on numbers too large for an
    // int, and is reached only with one or two digits. `07` passes as 7; `11` gets as far as the
    // comparison with kVolumeSteps.
    if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(value) > kVolumeSteps) {
      return name + " takes a whole number from 0 to 10, got '" + Printable(value) + "'";
    }
    (name == "effects-volume" ? settings_.sound.effectsVolume : settings_.sound.musicVolume) = std::stoi(value);
    return "";
  }
  // Finds the field to write, so that all flags share one parse and one message. A new flag needs
  // an entry here and in the list of known names below.
  bool* flag = name == "fullscreen"  ? &settings_.fullscreen
               : name == "autopause" ? &settings_.autopause
               : name == "rumble"    ? &settings_.rumble
               : name == "mute"      ? &settings_.sound.muted
               : name == "title-keys" ? &settings_.titleKeys
                                     : nullptr;
  if (flag == nullptr) {
    return "unknown setting '" + Printable(name) +
           "' (known: scale, fullscreen, autopause, rumble, effects-volume, music-volume, mute, title-keys)";
  }
  if (!ParseFlag(value, *flag)) return name + " takes yes or no, got '" + Printable(value) + "'";
  // Reached only after a valid value, so a mistyped fullscreen line does not count as given.
  if (flag == &settings_.fullscreen) settings_.fullscreenGiven = true;
  return "";
}

// Gathers and checks the whole list in `keys` before touching the settings, so a line with one bad
// key leaves the action's keys as they were.
std::string SettingsReader::Bind(const std::string& name, const std::string& value) {
  size_t action = 0;
  while (action < kActionCount && name != kActions[action].name) ++action;
  if (action == kActionCount) {
    return "unknown action '" + Printable(name) + "' (known: up, down, left, right, sword, throw, bomb, start)";
  }
  int32_t keys[kMaxKeysPerAction] = {};
  size_t count = 0;
  size_t from = 0;
  // The `<=` lets a trailing comma be noticed. For `W,` the second round starts at 2, the length
  // of the value, and finds an empty name; for plain `W` the start is 2 against a length of 1 and
  // the loop ends.
  while (from <= value.size()) {
    size_t comma = value.find(',', from);
    if (comma == std::string::npos) comma = value.size();
    const std::string keyName = TrimBlanks(value.substr(from, comma - from));
    from = comma + 1;
    // Tested before the name is looked at, so a further entry is refused before it could be
    // written past the end of `keys`.
    if (count == kMaxKeysPerAction) return name + " takes one or two keys";
    if (keyName.empty()) return "an empty key name in '" + Printable(value) + "'";
    int32_t key = 0;
    const std::string shown = Printable(keyName);
    if (!naming_.Find(keyName, key)) return "unknown key '" + shown + "' (keys go by their SDL names, such as W, Up, Space)";
    const std::string refused = CannotBind(naming_, key, shown);
    if (!refused.empty()) return refused;
    if (count == 1 && keys[0] == key) return "'" + shown + "' is given twice";
    const int other = Bound(key, action);
    if (other >= 0) {
      return "'" + shown + "' is already bound to " + kActions[static_cast<size_t>(other)].name;
    }
    keys[count++] = key;
  }
  // The index found in kActions is used as the Action itself, so the table and the enum must keep
  // the same order.
  settings_.keys.Bind(static_cast<Action>(action), keys, count);
  bound_[action] = true;
  return "";
}

// Reports a clash only with another action that has been marked in bound_, which Bind does after a
// line succeeds. A key held by an action not yet marked can therefore be taken, and an action may
// be given its own key again.
int SettingsReader::Bound(int32_t key, size_t action) const {
  const int other = settings_.keys.BoundAction(key);
  if (other < 0 || static_cast<size_t>(other) == action || !bound_[static_cast<size_t>(other)]) return -1;
  return other;
}

// Takes over an open `file` and closes it. With a null one, errno must still hold the reason from
// the failed open, so the caller may do nothing in between that changes it.
std::vector<std::string> ReadOpenedSettings(std::FILE* file, const std::string& path, Settings& settings,
                                            const KeyNaming& naming, size_t shown) {
  // Saved first, since the calls that build the message may overwrite errno.
  const int openError = errno;
  std::vector<std::string> problems;
  const std::string name = Printable(path, kShownPathBytes);
  if (file == nullptr) {
    problems.push_back(name + ": cannot be read: " + std::strerror(openError));
    return problems;
  }
  SettingsReader reader(path, settings, naming, shown);
  std::string line;
  int64_t number = 1;
  int64_t skipped = 0;
  // `c` stays an int, because as a char the byte 0xFF could not be told from EOF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!reader.Line(number++, line, problems)) ++skipped;
    line.clear();
  }
  // A last line without a newline is still pending here; after a final newline `line` is empty and
  // no extra line is counted.
  if (!line.empty() && !reader.Line(number, line, problems)) ++skipped;
  // With `shown` at 5 and 8 lines skipped, five have their own message and this one adds that 3
  // more were skipped.
  if (static_cast<uint64_t>(skipped) > shown) {
    const uint64_t more = static_cast<uint64_t>(skipped) - shown;
    problems.push_back(name + ": and " + std::to_string(more) + (more == 1 ? " more line" : " more lines") +
                       " skipped");
  }
  // Asked before fclose, after which the stream may no longer be used. Settings from the lines
  // read up to then stay in force.
  if (std::ferror(file)) problems.push_back(name + ": reading stopped: " + std::strerror(errno));
  std::fclose(file);
  return problems;
}

}  // namespace velmora
