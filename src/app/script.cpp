/*
 * Turns the text of a replay script into a list of commands, or into a reason with its file and
 * line. ParseScript cuts the text into lines, drops comments and blank lines, and hands the others
 * to ParseLine, which finds the verb in kVerbs, checks the number of words and calls the verb's
 * reader to fill in the command. Nothing is run here. ParseKeyName and KeyName share one table of
 * names, so that a code up to 255 written by KeyName is read back as the same code.
 */
#include "app/script.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "app/printable.h"

namespace velmora {
namespace {

struct NamedKey {
  const char* name;
  uint32_t code;
};
// The names are in capitals because ParseKeyName compares them with the upper-cased word; an entry
// in small letters would never match.
constexpr NamedKey kNamedKeys[] = {
    {"SPACE", 32}, {"LEFT", 37},   {"UP", 38},    {"RIGHT", 39},   {"DOWN", 40},
    {"RETURN", 13}, {"ESCAPE", 27}, {"SHIFT", 16}, {"CONTROL", 17},
};

bool AllDigits(const std::string& word) {
  // Without this an empty word would read as 0, and so would a lone "-" by way of ParseSigned.
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Plain decimal digits, leading zeros allowed, within [0, max].
bool ParseCount(const std::string& word, int64_t max, int64_t& value) {
  if (!AllDigits(word)) return false;
  int64_t result = 0;
  for (char c : word) {
    const int digit = c - '0';
    // Tested before the multiplication, so result can neither overflow nor pass max. With max 255,
    // "256" gets here with 25 and digit 6: 25 > 249 / 10 = 24, refused. For "255" the test is 25 >
    // 25, so it passes.
    if (result > (max - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

bool ParseSigned(const std::string& word, int64_t& value) {
  const bool negative = !word.empty() && word[0] == '-';
  int64_t magnitude = 0;
  // The most negative value has one more unit than the most positive.
  if (!ParseCount(negative ? word.substr(1) : word, INT64_MAX, magnitude)) {
    // The magnitude of INT64_MIN doesn't fit in an int64_t, so ParseCount refuses it and it is
    // matched as text here.
    if (negative && word.substr(1) == "9223372036854775808") {
      value = INT64_MIN;
      return true;
    }
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string Upper(std::string word) {
  // toupper is undefined for negative values other than EOF, which a plain char above 127 can
  // become, hence the cast to unsigned char.
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

// A word of the script as a message shows it: escaped, cut to a sane length.
std::string Quote(const std::string& word) { return "'" + Printable(word) + "'"; }

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // After trailing blanks at equals start, and no empty word is added.
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// What follows the command word, without the blanks around it.
std::string RestAfterWord(const std::string& line) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  size_t end = line.size();
  while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  // Blanks inside are kept: "frame  my shot.bmp " gives "my shot.bmp".
  return line.substr(at, end - at);
}

// The words of one line, as each verb's reader sees them.
struct Line {
  // Both members refer to objects of the callers, so a Line must not be kept after the reader
  // returns.
  const std::string& text;
  const std::vector<std::string>& words;  // words[0] is the verb
};

bool ReadEventCount(const Line& line, ScriptCommand& command, std::string& reason) {
  command.count = 1;
  // ParseLine has already refused a second argument, so there are one or two words here, and a
  // bare "tick" keeps the count of 1. ParseCount lets 0 through, hence the separate test for it.
  if (line.words.size() == 2 &&
      (!ParseCount(line.words[1], kMaxEventCount, command.count) || command.count < 1)) {
    reason = "count must be a whole number from 1 to " + std::to_string(kMaxEventCount) +
             ", got " + Quote(line.words[1]);
    return false;
  }
  return true;
}

bool ReadKey(const Line& line, ScriptCommand& command, std::string& reason) {
  // words[1] exists because the verb's entry has a missing text, which makes ParseLine refuse the
  // bare verb.
  if (!ParseKeyName(line.words[1], command.key)) {
    reason = "unknown key " + Quote(line.words[1]);
    return false;
  }
  return true;
}

bool ReadSeconds(const Line& line, ScriptCommand& command, std::string& reason) {
  if (!ParseCount(line.words[1], INT64_MAX, command.count)) {
    reason = "seconds must be a whole number from 0 to 9223372036854775807, got " +
             Quote(line.words[1]);
    return false;
  }
  return true;
}

bool ReadNothing(const Line&, ScriptCommand&, std::string&) { return true; }

bool ReadPath(const Line& line, ScriptCommand& command, std::string& reason) {
  command.text = RestAfterWord(line.text);
  if (command.text.empty()) {
    reason = "'frame' needs a path";
    return false;
  }
  return true;
}

bool ReadExpectation(const Line& line, ScriptCommand& command, std::string& reason) {
  // The field is counted too: 2 is a field and one value, 5 a field and four numbers.
  const size_t extra = line.words.size() - 1;
  if (extra < 2) {
    reason = "'expect' needs a field and its value";
    return false;
  }
  if (extra != 2 && extra != 5) {
    reason = "'expect' takes one value, or the four numbers of a box";
    return false;
  }
  command.text = line.words[1];
  for (size_t i = 2; i < line.words.size(); ++i) {
    int64_t value = 0;
    if (!ParseSigned(line.words[i], value)) {
      reason = "expected a whole number, got " + Quote(line.words[i]);
      return false;
    }
    command.values.push_back(value);
  }
  return true;
}

constexpr size_t kAnyWords = SIZE_MAX;

// The verbs of the language: the command each makes, the most words it
// takes, what it says when its one word is missing, and its reader.
struct Verb {
  const char* name;
  ScriptCommand::Kind kind;
  size_t maxWords;
  const char* missing;  // nullptr: nothing is required, or the reader checks
  bool (*read)(const Line&, ScriptCommand&, std::string&);
};
// A verb whose reader uses words[1] unchecked needs a missing text; with nullptr the reader is
// also called for the bare verb.
constexpr Verb kVerbs[] = {
    {"tick", ScriptCommand::Kind::kTick, 1, nullptr, ReadEventCount},
    {"timer", ScriptCommand::Kind::kTimer, 1, nullptr, ReadEventCount},
    {"paint", ScriptCommand::Kind::kPaint, 1, nullptr, ReadEventCount},
    {"down", ScriptCommand::Kind::kDown, 1, "a key", ReadKey},
    {"up", ScriptCommand::Kind::kUp, 1, "a key", ReadKey},
    {"clock", ScriptCommand::Kind::kClock, 1, "the seconds", ReadSeconds},
    {"state", ScriptCommand::Kind::kState, 0, nullptr, ReadNothing},
    {"frame", ScriptCommand::Kind::kFrame, kAnyWords, nullptr, ReadPath},
    {"expect", ScriptCommand::Kind::kExpect, kAnyWords, nullptr, ReadExpectation},
};

std::string TakesOnly(const std::string& verb, size_t allowed, size_t got) {
  const std::string arguments =
      allowed == 0 ? "no argument" : std::to_string(allowed) + (allowed == 1 ? " argument" : " arguments");
  return Quote(verb) + " takes " + arguments + ", got " + std::to_string(got);
}

// One line's command, or a reason why it is not one.
bool ParseLine(const std::string& text, ScriptCommand& command, std::string& reason) {
  const std::vector<std::string> words = SplitWords(text);
  // Needs at least one word, which ParseScript ensures by skipping lines without any. Verbs are
  // matched exactly, so "Tick" is unknown, while key names may be in either case.
  const std::string& verb = words[0];
  const size_t extra = words.size() - 1;
  for (const Verb& known : kVerbs) {
    if (verb != known.name) continue;
    command.kind = known.kind;
    if (known.missing != nullptr && extra == 0) {
      reason = Quote(verb) + " needs " + known.missing;
      return false;
    }
    if (known.maxWords != kAnyWords && extra > known.maxWords) {
      reason = TakesOnly(verb, known.maxWords, extra);
      return false;
    }
    return known.read(Line{text, words}, command, reason);
  }
  reason = "unknown command " + Quote(verb);
  return false;
}

}  // namespace

bool ParseKeyName(const std::string& word, uint32_t& code) {
  const std::string upper = Upper(word);
  for (const NamedKey& key : kNamedKeys) {
    if (upper == key.name) {
      code = key.code;
      return true;
    }
  }
  // A letter's code is that of its capital, so "a" and "A" both give 65.
  if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
    code = static_cast<uint32_t>(upper[0]);
    return true;
  }
  if (word.size() == 1 && word[0] >= '0' && word[0] <= '9') {
    code = static_cast<uint32_t>(word[0]);
    return true;
  }
  int64_t value = 0;
  // A single digit was taken as a digit key above, so a code needs two digits or more: "7" gives
  // 55, "07" gives 7.
  if (word.size() >= 2 && ParseCount(word, 255, value)) {
    code = static_cast<uint32_t>(value);
    return true;
  }
  return false;
}

std::string KeyName(uint32_t code) {
  for (const NamedKey& key : kNamedKeys) {
    if (code == key.code) return key.name;
  }
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    return std::string(1, static_cast<char>(code));
  }
  char text[16];
  // Padded to two digits so that ParseKeyName reads it as a code and not as a digit key: 8 is
  // written "08".
  std::snprintf(text, sizeof text, "%02u", code);
  return text;
}

bool ParseScript(const std::string& fileName, const std::string& text,
                 std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  int64_t totalEvents = 0;
  int64_t lineNumber = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // Counted before any line is skipped, so that messages give the line's place in the file.
    ++lineNumber;
    // Drops the carriage return of a CRLF ending; one left elsewhere in a command is refused
    // below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (SplitWords(line).empty()) continue;

    auto fail = [&](const std::string& reason) {
      error = Printable(fileName, 256) + ":" + std::to_string(lineNumber) + ": " + reason;
      // The commands of earlier lines go too, so a refused script leaves an empty list.
      commands.clear();
      return false;
    };
    // Comes after the comment is cut off, so these bytes are refused in a command but ignored in a
    // comment.
    if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) {
      return fail("stray control character");
    }
    ScriptCommand command;
    std::string reason;
    if (!ParseLine(line, command, reason)) return fail(reason);
    command.line = lineNumber;
    // SplitWords found a word using the same two blanks, so neither search can return npos.
    size_t first = line.find_first_not_of(" \t");
    size_t last = line.find_last_not_of(" \t");
    command.source = line.substr(first, last - first + 1);
    using Kind = ScriptCommand::Kind;
    if (command.kind == Kind::kTick || command.kind == Kind::kTimer ||
        command.kind == Kind::kPaint) {
      totalEvents += command.count;
      // Checked after each addition: a single count is at most kMaxEventCount, so the sum stays
      // within twice that and can't overflow.
      if (totalEvents > kMaxEventCount) {
        return fail("the script's tick, timer and paint counts add up to more than " +
                    std::to_string(kMaxEventCount));
      }
    }
    commands.push_back(std::move(command));
  }
  return true;
}

}  // namespace velmora
