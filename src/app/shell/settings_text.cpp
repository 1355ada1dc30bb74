#include "app/shell/settings_text.h"

#include <vector>

#include "app/shell/settings_words.h"

namespace velmora {
namespace {

struct TextLine {
  std::string body;    // without its line break
  std::string ending;  // "\n", "\r\n", or "" for a last line without one
};

std::vector<TextLine> SplitLines(const std::string& text) {
  std::vector<TextLine> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    TextLine line;
    if (end == std::string::npos) {
      line.body = text.substr(from);
      from = text.size();
    } else {
      line.body = text.substr(from, end - from);
      line.ending = "\n";
      from = end + 1;
    }
    if (!line.body.empty() && line.body.back() == '\r' && !line.ending.empty()) {
      line.body.pop_back();
      line.ending = "\r\n";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// What a line is, as the reader takes it: the text before any comment.
std::string Meaning(const std::string& body, size_t& hash) {
  std::string text = body;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  hash = body.find('#');
  if (hash != std::string::npos) text = body.substr(0, hash);
  return TrimBlanks(text);
}

// The section a header line opens ("" when it is no header).
std::string HeaderName(const std::string& meaning) {
  if (meaning.size() < 2 || meaning.front() != '[' || meaning.back() != ']') return "";
  const std::string name = AsciiLower(TrimBlanks(meaning.substr(1, meaning.size() - 2)));
  return name.empty() ? "?" : name;
}

bool IsSection(const std::string& current, const std::string& wanted) {
  if (wanted == "window") return current == "window";
  return current == wanted;
}

}  // namespace

std::string SetSettingInText(const std::string& text, const std::string& section, const std::string& name,
                             const std::string& value) {
  std::vector<TextLine> lines = SplitLines(text);
  std::string current = "window";  // the lines before any header
  bool sectionSeen = section == "window";
  int lastSetting = -1;    // the last line setting `name` in the section: later lines win
  int sectionEnd = -1;     // the last line of the section that is not blank
  int sectionHeader = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t hash = std::string::npos;
    const std::string meaning = Meaning(lines[i].body, hash);
    const std::string header = HeaderName(meaning);
    if (!header.empty()) {
      current = header;
      if (IsSection(current, section)) {
        sectionSeen = true;
        sectionHeader = static_cast<int>(i);
        sectionEnd = static_cast<int>(i);
      }
      continue;
    }
    if (!IsSection(current, section)) continue;
    if (!TrimBlanks(lines[i].body).empty()) sectionEnd = static_cast<int>(i);
    const size_t equals = meaning.find('=');
    if (equals != std::string::npos && AsciiLower(TrimBlanks(meaning.substr(0, equals))) == name) {
      lastSetting = static_cast<int>(i);
    }
  }
  const std::string ending = lines.empty() ? "\n" : lines.front().ending.empty() ? "\n" : lines.front().ending;

  if (lastSetting >= 0) {
    // The value goes where the old one stood; the spacing after it and the
    // comment stay.
    std::string& body = lines[static_cast<size_t>(lastSetting)].body;
    const size_t hash = body.find('#');
    const size_t equals = body.find('=');
    const size_t valueEnd = hash == std::string::npos ? body.size() : hash;
    std::string tail = body.substr(valueEnd);
    const std::string old = body.substr(equals + 1, valueEnd - equals - 1);
    const size_t oldEnd = old.find_last_not_of(" \t");
    const std::string spacing = oldEnd == std::string::npos ? (hash == std::string::npos ? "" : " ")
                                                            : old.substr(oldEnd + 1);
    body = body.substr(0, equals + 1) + " " + value + spacing + tail;
  } else {
    TextLine added{name + " = " + value, ending};
    if (!sectionSeen) {
      // A new section at the end, after a blank line.
      if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
      if (!lines.empty() && !TrimBlanks(lines.back().body).empty()) lines.push_back({"", ending});
      lines.push_back({"[" + section + "]", ending});
      lines.push_back(added);
    } else {
      // After the section's last line; the window's first lines may be
      // before any header, or the file may be empty.
      int at = sectionEnd;
      if (at < 0) at = sectionHeader;
      const size_t where = static_cast<size_t>(at + 1);
      if (where > 0 && lines[where - 1].ending.empty()) lines[where - 1].ending = ending;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where), added);
    }
  }
  std::string out;
  for (const TextLine& line : lines) out += line.body + line.ending;
  return out;
}

}  // namespace velmora
