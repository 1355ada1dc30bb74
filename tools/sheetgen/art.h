#pragma once
// The text sources of the artwork: a palette legend, books of named pixel
// grids (sprites, tiles, icons) and bitmap fonts, all plain text under
// data/art/. Parsing is strict so that a typo in a grid fails the build
// instead of shipping a wrong pixel.
#include <cstdint>
#include <map>
#include <string>

#include "render/surface.h"

namespace sheetgen {

using velmora::Pixel;
using velmora::Surface;

// Art layers mark uncovered pixels with this value. It has bits above the
// 24 colour bits, so no drawn colour can be mistaken for it, and it never
// reaches a sheet: the sheet writers turn it into mask white / picture black.
constexpr Pixel kClear = 0xFF000000u;

// Legend: one "C RRGGBB name" per line; '#' starts a comment line. '.' is
// reserved for "not covered" and cannot be given a colour.
struct Palette {
  std::map<char, Pixel> colours;
  Pixel Of(char c) const;  // aborts on an unknown character
};
bool ParsePalette(const std::string& text, Palette& palette, std::string& error);

// A book of grids: "[name]" opens a grid, the following non-empty lines are
// its rows (one character per pixel, all rows the same length); lines that
// start with '#' outside a grid are comments.
struct GridBook {
  std::map<std::string, Surface> grids;
  const Surface& Get(const std::string& name) const;  // aborts when missing
  bool Has(const std::string& name) const { return grids.count(name) != 0; }
};
bool ParseGrids(const std::string& text, const Palette& palette, GridBook& book,
                std::string& error);

// A bitmap font: one grid per character ('#' ink, '.' blank), named by the
// character itself; all glyphs share the height of the font.
struct Font {
  GridBook glyphs;
  int32_t height = 0;
  int32_t spacing = 1;  // blank columns between glyphs
  const Surface* Glyph(char c) const;  // nullptr when the font lacks it
};
bool ParseFont(const std::string& text, Font& font, std::string& error);

// Everything the generator reads, loaded from one directory.
struct ArtSet {
  Palette palette;
  GridBook sprites;  // every sprite book merged; names are unique across books
  Font font;         // 5x7 text face, upper and lower case
  Font tallDigits;   // the big panel digits
};
bool LoadArtSet(const std::string& dir, ArtSet& art, std::string& error);

}  // namespace sheetgen
