#include "app/shell/script.h"

#include <algorithm>
#include <cstdint>

#include "app/shell/keys.h"
#include "app/shell/printable.h"

namespace velmora {
namespace {

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Plain decimal digits, leading zeros allowed, within [0, max].
bool ParseCount(std::string_view word, int64_t max, int64_t& value) {
  if (!AllDigits(word)) return false;
  int64_t result = 0;
  for (char c : word) {
    const int digit = c - '0';
    if (result > (max - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

bool ParseSigned(std::string_view word, int64_t& value) {
  const bool negative = !word.empty() && word[0] == '-';
  const std::string_view digits = negative ? word.substr(1) : word;
  int64_t magnitude = 0;
  // The most negative value has one more unit than the most positive.
  if (!ParseCount(digits, INT64_MAX, magnitude)) {
    if (negative && digits == "9223372036854775808") {
      value = INT64_MIN;
      return true;
    }
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A word of the script as a message shows it: escaped, cut to a sane length.
std::string Quote(std::string_view word) { return "'" + Printable(std::string(word)) + "'"; }

// More words than any command takes: enough to tell "too many".
constexpr size_t kWordsKept = 7;

// The words of one line, as each verb's reader sees them: views into the
// line, none copied.
struct LineWords {
  std::string_view text;
  std::string_view words[kWordsKept];  // words[0] is the verb
  size_t count = 0;                    // all the words, kept or not
};

void SplitWords(std::string_view text, LineWords& line) {
  line.text = text;
  line.count = 0;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    if (at == start) continue;
    if (line.count < kWordsKept) line.words[line.count] = text.substr(start, at - start);
    ++line.count;
  }
}

// What follows the command word, without the blanks around it.
std::string_view RestAfterWord(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  while (at < line.size() && !IsBlank(line[at])) ++at;
  while (at < line.size() && IsBlank(line[at])) ++at;
  size_t end = line.size();
  while (end > at && IsBlank(line[end - 1])) --end;
  return line.substr(at, end - at);
}

// Where a command's texts go: appended to the script's block, each ended
// by a NUL.
struct Texts {
  std::string& block;
  uint32_t Start() const { return static_cast<uint32_t>(block.size()); }
  void Add(std::string_view text) {
    block.append(text.data(), text.size());
    block.push_back('\0');
  }
};

// Why a frame path may not be written, or nullptr. A script is made to be
// shared: it writes only below the folder it is played in, and the same
// path is refused on every system, so '\\' counts as a separator and the
// names Windows keeps for devices are refused everywhere.
const char* OutsideWorkingFolder(std::string_view path) {
  if (path.front() == '/' || path.front() == '\\') return "is absolute; frames are written inside the working folder";
  if (path.find(':') != std::string_view::npos) return "holds ':' (a drive or a stream on Windows)";
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return "leaves the working folder ('..')";
    // A device name stays one with any extension ("nul.bmp") or trailing blanks.
    std::string stem(part.substr(0, part.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool device = false;
    for (const char* name : kDevices) device = device || stem == name;
    if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
        stem[3] >= '0' && stem[3] <= '9') {
      device = true;
    }
    if (device) return "names a device";
    start = end + 1;
  }
  // The last part is the file's name: "out/" or "." would be a folder.
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == ".") return "names a folder, not a file";
  return nullptr;
}

bool ReadEventCount(const LineWords& line, ScriptCommand& command, Texts&, std::string& reason) {
  int64_t count = 1;
  if (line.count == 2 && (!ParseCount(line.words[1], kMaxEventCount, count) || count < 1)) {
    reason = "count must be a whole number from 1 to " + std::to_string(kMaxEventCount) +
             ", got " + Quote(line.words[1]);
    return false;
  }
  command.arg = static_cast<uint32_t>(count);
  return true;
}

bool ReadKey(const LineWords& line, ScriptCommand& command, Texts&, std::string& reason) {
  uint32_t code = 0;
  if (!ParseKeyName(line.words[1], code)) {
    reason = "unknown key " + Quote(line.words[1]);
    return false;
  }
  command.key = static_cast<uint8_t>(code);
  return true;
}

bool ReadSeconds(const LineWords& line, ScriptCommand& command, Texts& texts, std::string& reason) {
  // A clock before 1970 is negative: the recorder writes what it read.
  int64_t seconds = 0;
  if (!ParseSigned(line.words[1], seconds)) {
    reason = "seconds must be a whole number from -9223372036854775808 to 9223372036854775807, got " +
             Quote(line.words[1]);
    return false;
  }
  // Kept as written: no longer than the number itself.
  command.arg = texts.Start();
  texts.Add(line.words[1]);
  return true;
}

bool ReadNothing(const LineWords&, ScriptCommand&, Texts&, std::string&) { return true; }

bool ReadPath(const LineWords& line, ScriptCommand& command, Texts& texts, std::string& reason) {
  const std::string_view path = RestAfterWord(line.text);
  if (path.empty()) {
    reason = "'frame' needs a path";
    return false;
  }
  if (const char* why = OutsideWorkingFolder(path)) {
    reason = "the frame path " + Quote(path) + " " + why;
    return false;
  }
  command.arg = texts.Start();
  texts.Add(path);
  return true;
}

// Kept as the field, then its numbers as written, one blank between them:
// never more than the line itself.
bool ReadExpectation(const LineWords& line, ScriptCommand& command, Texts& texts, std::string& reason) {
  const size_t extra = line.count - 1;
  if (extra < 2) {
    reason = "'expect' needs a field and its value";
    return false;
  }
  if (extra != 2 && extra != 5) {
    reason = "'expect' takes one value, or the four numbers of a box";
    return false;
  }
  for (size_t i = 2; i < line.count; ++i) {
    int64_t value = 0;
    if (!ParseSigned(line.words[i], value)) {
      reason = "expected a whole number, got " + Quote(line.words[i]);
      return false;
    }
  }
  command.arg = texts.Start();
  texts.Add(line.words[1]);
  for (size_t i = 2; i < line.count; ++i) {
    if (i > 2) texts.block.push_back(' ');
    texts.block.append(line.words[i].data(), line.words[i].size());
  }
  texts.block.push_back('\0');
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
  bool (*read)(const LineWords&, ScriptCommand&, Texts&, std::string&);
};
constexpr Verb kVerbs[] = {
    {"tick", ScriptCommand::Kind::kTick, 1, nullptr, ReadEventCount},
    {"timer", ScriptCommand::Kind::kTimer, 1, nullptr, ReadEventCount},
    {"paint", ScriptCommand::Kind::kPaint, 1, nullptr, ReadEventCount},
    {"down", ScriptCommand::Kind::kDown, 1, "a key", ReadKey},
    {"up", ScriptCommand::Kind::kUp, 1, "a key", ReadKey},
    {"clock", ScriptCommand::Kind::kClock, 1, "the seconds", ReadSeconds},
    {"restart", ScriptCommand::Kind::kRestart, 0, nullptr, ReadNothing},
    {"state", ScriptCommand::Kind::kState, 0, nullptr, ReadNothing},
    {"frame", ScriptCommand::Kind::kFrame, kAnyWords, nullptr, ReadPath},
    {"expect", ScriptCommand::Kind::kExpect, kAnyWords, nullptr, ReadExpectation},
};

std::string TakesOnly(std::string_view verb, size_t allowed, size_t got) {
  const std::string arguments =
      allowed == 0 ? "no argument" : std::to_string(allowed) + (allowed == 1 ? " argument" : " arguments");
  return Quote(verb) + " takes " + arguments + ", got " + std::to_string(got);
}

// One line's command, or a reason why it is not one. On failure the texts
// may hold part of the line: the script is then dropped whole.
bool ParseLine(const LineWords& line, ScriptCommand& command, Texts& texts, std::string& reason) {
  const std::string_view verb = line.words[0];
  const size_t extra = line.count - 1;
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
    return known.read(line, command, texts, reason);
  }
  reason = "unknown command " + Quote(verb);
  return false;
}

// The text a command keeps, from where it starts to its NUL.
std::string_view TextAt(const std::string& block, uint32_t at) {
  return std::string_view(block.data() + at);
}

}  // namespace

int64_t Script::Count(const ScriptCommand& command) const {
  if (command.kind != ScriptCommand::Kind::kClock) return command.arg;
  int64_t seconds = 0;
  ParseSigned(TextAt(texts_, command.arg), seconds);  // checked when read
  return seconds;
}

std::string_view Script::Text(const ScriptCommand& command) const {
  return TextAt(texts_, command.arg);
}

void Script::Values(const ScriptCommand& command, std::vector<int64_t>& values) const {
  values.clear();
  const std::string_view field = TextAt(texts_, command.arg);
  std::string_view numbers = TextAt(texts_, static_cast<uint32_t>(command.arg + field.size() + 1));
  while (!numbers.empty()) {
    const size_t blank = std::min(numbers.find(' '), numbers.size());
    int64_t value = 0;
    ParseSigned(numbers.substr(0, blank), value);  // checked when read
    values.push_back(value);
    numbers.remove_prefix(std::min(blank + 1, numbers.size()));
  }
}

void Script::Clear() {
  // Given back, not only emptied: a refused script may have been large.
  std::deque<ScriptCommand>().swap(commands_);
  std::string().swap(texts_);
}

ScriptParser::ScriptParser(const std::string& fileName, Script& script)
    : fileName_(fileName), script_(script) {
  script_.Clear();
}

bool ScriptParser::Fail(const std::string& reason) {
  error_ = Printable(fileName_, kShownPathBytes) + ":" + std::to_string(lineNumber_) + ": " + reason;
  script_.Clear();
  return false;
}

bool ScriptParser::Line(std::string_view text) {
  if (!error_.empty()) return false;
  ++lineNumber_;
  // A byte-order mark that an editor put at the start of the file.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (lineNumber_ == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  text = text.substr(0, text.find('#'));
  LineWords line;
  SplitWords(text, line);
  if (line.count == 0) return true;
  // A command's record names its line in 32 bits; the reader's bound on a
  // script keeps far below that.
  if (lineNumber_ > int64_t{UINT32_MAX}) return Fail("the script has too many lines");
  if (text.find('\0') != std::string_view::npos || text.find('\r') != std::string_view::npos) {
    return Fail("stray control character");
  }
  ScriptCommand command;
  std::string reason;
  Texts texts{script_.texts_};
  if (!ParseLine(line, command, texts, reason)) return Fail(reason);
  command.line = static_cast<uint32_t>(lineNumber_);
  using Kind = ScriptCommand::Kind;
  if (command.kind == Kind::kTick || command.kind == Kind::kTimer || command.kind == Kind::kPaint) {
    totalEvents_ += command.arg;
    if (totalEvents_ > kMaxEventCount) {
      return Fail("the script's tick, timer and paint counts add up to more than " +
                  std::to_string(kMaxEventCount));
    }
  }
  script_.commands_.push_back(command);
  return true;
}

bool ParseScript(const std::string& fileName, std::string_view text, Script& script, std::string& error) {
  ScriptParser parser(fileName, script);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (!parser.Line(text.substr(at, end - at))) {
      error = parser.error();
      return false;
    }
    at = end + 1;
  }
  return true;
}

}  // namespace velmora
