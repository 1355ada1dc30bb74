// sheetgen <art dir> <output dir>: writes the three sprite sheets.
#include <cstdio>
#include <string>

#include "art.h"
#include "render/bmp.h"
#include "sheets.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sheetgen <art dir> <output dir>\n");
    return 2;
  }
  sheetgen::ArtSet art;
  std::string error;
  if (!sheetgen::LoadArtSet(argv[1], art, error)) {
    std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
    return 1;
  }
  const sheetgen::Sheets sheets = sheetgen::GenerateSheets(art);
  for (size_t i = 0; i < velmora::kSheetLayoutCount; ++i) {
    const std::string path = std::string(argv[2]) + "/" + velmora::kSheetLayouts[i].fileName;
    if (!velmora::WriteBmp24File(path, sheets.Of(i), error)) {
      std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
