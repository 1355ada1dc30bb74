// sheetgen <art dir> <output dir>: writes the three sprite sheets.
// sheetgen --icons <art dir> <output dir>: writes the program's icon as
// icon-16.png ... icon-256.png and velmora.ico.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "art.h"
#include "icons.h"
#include "png.h"
#include "render/bmp.h"
#include "sheets.h"

namespace {

// The single check after close covers opening, writing and the final flush, since a failure in any
// of them leaves the stream in a failed state. The directory must already exist; ofstream creates
// only the file.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// The index pairs each layout's file name with its sheet. The first failure ends the loop and
// leaves the files written before it in place.
bool WriteSheets(const sheetgen::ArtSet& art, const std::string& dir, std::string& error) {
  const sheetgen::Sheets sheets = sheetgen::GenerateSheets(art);
  for (size_t i = 0; i < velmora::kSheetLayoutCount; ++i) {
    const std::string path = dir + "/" + velmora::kSheetLayouts[i].fileName;
    if (!velmora::WriteBmpFile(path, sheets.Of(i), error)) return false;
  }
  return true;
}

// Keeps every drawn image, because the .ico is built from the same surfaces once the separate PNG
// files are written.
bool WriteIcons(const sheetgen::ArtSet& art, const std::string& dir, std::string& error) {
  std::vector<velmora::Surface> images;
  for (int32_t size : sheetgen::kIconSizes) {
    images.push_back(sheetgen::DrawIcon(art, size));
    const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
    if (!WriteFile(path, sheetgen::EncodePng(images.back()), error)) return false;
  }
  return WriteFile(dir + "/velmora.ico", sheetgen::EncodeIco(images), error);
}

}  // namespace

int main(int argc, char** argv) {
  const bool icons = argc == 4 && std::string(argv[1]) == "--icons";
  if (argc != 3 && !icons) {
    std::fprintf(stderr, "usage: sheetgen [--icons] <art dir> <output dir>\n");
    return 2;
  }
  // Both accepted forms end with the two directories, so counting from the end serves either.
  const std::string artDir = argv[argc - 2];
  const std::string outDir = argv[argc - 1];
  sheetgen::ArtSet art;
  std::string error;
  // Short-circuiting means nothing is written unless the art has loaded, and one exit path reports
  // whichever step failed.
  if (!sheetgen::LoadArtSet(artDir, art, error) ||
      !(icons ? WriteIcons(art, outDir, error) : WriteSheets(art, outDir, error))) {
    std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
