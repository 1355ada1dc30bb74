/*
 * Turns the artwork's text files into a palette, pixel grids and fonts in memory. The palette is
 * loaded first, because sprite characters are resolved to pixels through it while their grids are
 * parsed; fonts use the same grid parser with their own rule for ink. Parsing stops at the first
 * fault, returning false with a message in `error` and leaving in the output whatever was stored
 * before it.
 */
#include "art.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace sheetgen {
namespace {

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "sheetgen: %s\n", what.c_str());
  std::abort();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    // Dropping trailing blanks makes CRLF files read like LF ones and keeps invisible characters
    // out of row widths. A line of blanks alone becomes empty and so ends a grid.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.pop_back();
    }
    lines.push_back(line);
  }
  return lines;
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Shared by sprite books and fonts: `colourOf` maps a grid character to a
// pixel, or returns false for a character the book does not know.
template <typename ColourOf>
bool ParseBook(const std::string& text, ColourOf colourOf, GridBook& book, std::string& error) {
  const std::vector<std::string> lines = Lines(text);
  std::string name;
  std::vector<std::string> rows;
  size_t startLine = 0;
  // Closes the grid being collected and moves it into the book. An empty name means no grid is
  // open, so repeated blank lines and the final call do nothing.
  auto finish = [&]() -> bool {
    if (name.empty()) return true;
    if (rows.empty()) {
      error = "grid [" + name + "] has no rows";
      return false;
    }
    // The book may already hold grids from earlier files, so this also catches a name used in two
    // of them.
    if (book.grids.count(name) != 0) {
      error = "grid [" + name + "] is defined twice";
      return false;
    }
    const size_t width = rows[0].size();
    Surface grid(static_cast<int32_t>(width), static_cast<int32_t>(rows.size()), kClear);
    for (size_t y = 0; y < rows.size(); ++y) {
      if (rows[y].size() != width) {
        error = "grid [" + name + "] line " + std::to_string(startLine + y + 1) +
                ": row is " + std::to_string(rows[y].size()) + " wide, expected " +
                std::to_string(width);
        return false;
      }
      for (size_t x = 0; x < width; ++x) {
        const char c = rows[y][x];
        // Skipped before colourOf is asked, so the pixel keeps its kClear fill and '.' needs no
        // palette entry.
        if (c == '.') continue;
        Pixel p = 0;
        if (!colourOf(c, p)) {
          error = "grid [" + name + "] line " + std::to_string(startLine + y + 1) +
                  ": unknown colour '" + std::string(1, c) + "'";
          return false;
        }
        grid.At(static_cast<int32_t>(x), static_cast<int32_t>(y)) = p;
      }
    }
    book.grids.emplace(name, std::move(grid));
    name.clear();
    rows.clear();
    return true;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // At least one character must stand between the brackets, so [ ] names the space glyph while
    // [] is not a header. A header also closes the grid before it, with or without a blank line.
    if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
      if (!finish()) return false;
      name = line.substr(1, line.size() - 2);
      startLine = i + 1;
      continue;
    }
    if (line.empty()) {
      if (!finish()) return false;
      continue;
    }
    if (name.empty()) {
      // Only outside a grid does '#' start a comment; inside one the line is a pixel row, which
      // font ink depends on.
      if (line[0] == '#') continue;
      error = "line " + std::to_string(i + 1) + ": pixels outside a [grid]";
      return false;
    }
    rows.push_back(line);
  }
  return finish();
}

}  // namespace

Pixel Palette::Of(char c) const {
  const auto it = colours.find(c);
  if (it == colours.end()) Die(std::string("palette has no colour '") + c + "'");
  return it->second;
}

bool ParsePalette(const std::string& text, Palette& palette, std::string& error) {
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string key;
    std::string hex;
    in >> key >> hex;
    const std::string where = "palette line " + std::to_string(i + 1);
    // Checked before strtoul, which would accept a sign or stop quietly at a bad digit. Six digits
    // also cap the value at 0xFFFFFF, below the bits that kClear uses.
    if (key.size() != 1 || key[0] == '.' || hex.size() != 6 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      error = where + ": expected 'C RRGGBB name'";
      return false;
    }
    if (palette.colours.count(key[0]) != 0) {
      error = where + ": '" + key + "' is given twice";
      return false;
    }
    palette.colours[key[0]] = static_cast<Pixel>(std::strtoul(hex.c_str(), nullptr, 16));
  }
  if (palette.colours.empty()) {
    error = "palette is empty";
    return false;
  }
  return true;
}

const Surface& GridBook::Get(const std::string& name) const {
  const auto it = grids.find(name);
  if (it == grids.end()) Die("no grid named [" + name + "]");
  return it->second;
}

bool ParseGrids(const std::string& text, const Palette& palette, GridBook& book,
                std::string& error) {
  return ParseBook(
      text,
      [&](char c, Pixel& p) {
        const auto it = palette.colours.find(c);
        if (it == palette.colours.end()) return false;
        p = it->second;
        return true;
      },
      book, error);
}

const Surface* Font::Glyph(char c) const {
  const auto it = glyphs.grids.find(std::string(1, c));
  return it == glyphs.grids.end() ? nullptr : &it->second;
}

bool ParseFont(const std::string& text, Font& font, std::string& error) {
  if (!ParseBook(
          text,
          [](char c, Pixel& p) {
            p = velmora::kWhite;
            return c == '#';
          },
          font.glyphs, error)) {
    return false;
  }
  font.height = 0;
  for (const auto& [name, glyph] : font.glyphs.grids) {
    if (name.size() != 1) {
      error = "font glyph [" + name + "] must be named by one character";
      return false;
    }
    // A stored grid has at least one row, so 0 can mean not set yet. The map iterates in name
    // order, not file order: if '0' has 9 rows and '1' has 8, '1' is the one rejected.
    if (font.height == 0) font.height = glyph.height;
    if (glyph.height != font.height) {
      error = "font glyph [" + name + "] is not " + std::to_string(font.height) + " rows high";
      return false;
    }
  }
  if (font.height == 0) {
    error = "font has no glyphs";
    return false;
  }
  return true;
}

bool LoadArtSet(const std::string& dir, ArtSet& art, std::string& error) {
  std::string text;
  auto read = [&](const char* file) {
    if (!ReadText(dir + "/" + file, text, error)) return false;
    return true;
  };
  // Used for parse errors only, since ReadText already puts the path in its message.
  auto fail = [&](const char* file) {
    error = std::string(file) + ": " + error;
    return false;
  };
  if (!read("palette.txt")) return false;
  if (!ParsePalette(text, art.palette, error)) return fail("palette.txt");
  // The sprite books, in a fixed order so that a clash is always reported alike.
  for (const char* file : {"hero.txt", "enemy.txt", "items.txt", "tiles.txt", "scenery.txt"}) {
    if (!read(file)) return false;
    if (!ParseGrids(text, art.palette, art.sprites, error)) return fail(file);
  }
  if (!read("font.txt")) return false;
  if (!ParseFont(text, art.font, error)) return fail("font.txt");
  if (!read("font_tall_digits.txt")) return false;
  if (!ParseFont(text, art.tallDigits, error)) return fail("font_tall_digits.txt");
  return true;
}

}  // namespace sheetgen
