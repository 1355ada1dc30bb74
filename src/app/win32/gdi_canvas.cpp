#include "app/win32/gdi_canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/shell/printable.h"
#include "app/shell/small_sheet.h"
#include "app/win32/text.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

constexpr Pixel kColourBits = 0x00FFFFFF;

BITMAPINFO TopDownInfo(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the top row comes first, as in a Surface
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The stand-in for a sheet that gave no bitmap: the software backend's own
// pattern, copied into a DIB section so it blits like any sheet.
HBITMAP PatternBitmap(Sheet sheet) {
  const Surface pattern = MissingSheetPattern(sheet);
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(pattern.width, pattern.height, &bits);
  if (bitmap == nullptr) return nullptr;
  std::memcpy(bits, pattern.pixels.data(), pattern.pixels.size() * sizeof(Pixel));
  GdiFlush();
  return bitmap;
}

// A bitmap's width and height; 0 x 0 when GDI tells none.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) != sizeof info) return SIZE{0, 0};
  // A top-down DIB section may tell its height as negative.
  return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

}  // namespace

GdiCanvas::GdiCanvas(HDC backDC, HBITMAP backBitmap, const void* backBits, HDC sheetDC,
                     const std::array<HBITMAP, kSheetCount>& sheets)
    : backDC_(backDC), backBitmap_(backBitmap), backBits_(backBits), sheetDC_(sheetDC), sheets_(sheets) {
  for (size_t i = 0; i < sheets_.size(); ++i) sheetSizes_[i] = BitmapSize(sheets_[i]);
}

void GdiCanvas::SelectSheet(Sheet sheet) {
  const auto index = static_cast<size_t>(sheet);
  if (index >= sheets_.size()) return;
  SelectObject(sheetDC_, sheets_[index]);
  current_ = index;
}

void GdiCanvas::DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height,
                           int32_t srcX, int32_t srcY) {
  Transfer(destX, destY, width, height, srcX, srcY, SRCCOPY);
}

void GdiCanvas::DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                           int32_t maskX, int32_t maskY, int32_t pictureX, int32_t pictureY) {
  Transfer(destX, destY, width, height, maskX, maskY, SRCAND);
  Transfer(destX, destY, width, height, pictureX, pictureY, SRCPAINT);
}

// One BitBlt of the part of the rectangle that lies inside both the back
// buffer and the current sheet, as in the software backend. GDI clips to the
// destination by itself; how it treats a source rectangle that runs off its
// bitmap is left to each GDI, so that part is cut here. 64-bit bounds keep
// extreme arguments from overflowing.
void GdiCanvas::Transfer(int32_t destX, int32_t destY, int32_t width, int32_t height,
                         int32_t srcX, int32_t srcY, DWORD rop) {
  const SIZE sheet = sheetSizes_[current_];
  const int64_t dx = destX, dy = destY, sx = srcX, sy = srcY;
  const int64_t x0 = std::max<int64_t>({0, -dx, -sx});
  const int64_t y0 = std::max<int64_t>({0, -dy, -sy});
  const int64_t x1 = std::min<int64_t>({width, kScreenWidth - dx, sheet.cx - sx});
  const int64_t y1 = std::min<int64_t>({height, kScreenHeight - dy, sheet.cy - sy});
  if (x0 >= x1 || y0 >= y1) return;
  BitBlt(backDC_, static_cast<int>(dx + x0), static_cast<int>(dy + y0), static_cast<int>(x1 - x0),
         static_cast<int>(y1 - y0), sheetDC_, static_cast<int>(sx + x0), static_cast<int>(sy + y0), rop);
}

void GdiCanvas::ReadBackBuffer(Surface& out) {
  out = Surface(kScreenWidth, kScreenHeight, kBlack);
  // GDI may batch drawing calls; the pixels are only final once flushed.
  GdiFlush();
  if (backBits_ != nullptr) {
    std::memcpy(out.pixels.data(), backBits_, out.pixels.size() * sizeof(Pixel));
  } else {
    BITMAPINFO info = TopDownInfo(kScreenWidth, kScreenHeight);
    GetDIBits(backDC_, backBitmap_, 0, static_cast<UINT>(kScreenHeight), out.pixels.data(), &info,
              DIB_RGB_COLORS);
  }
  // A 32-bit DIB keeps a fourth byte beside the colour; the game's pixels have none.
  for (Pixel& pixel : out.pixels) pixel &= kColourBits;
}

std::wstring SheetFileName(Sheet sheet) { return WideFromUtf8(InfoOf(sheet).fileName); }

HBITMAP CreateTopDownDib(int32_t width, int32_t height, void** bits) {
  BITMAPINFO info = TopDownInfo(width, height);
  *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap == nullptr || *bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    *bits = nullptr;
    return nullptr;
  }
  return bitmap;
}

std::array<HBITMAP, kSheetCount> LoadSheetBitmaps(HINSTANCE instance, UINT extraFlags, const std::string& dataFolder) {
  // The sheets belong to the data folder. A bare name would also be looked
  // for elsewhere (Wine tries the program's own directory), and a sheet
  // found there would hide a missing one, so the name gets the folder in
  // front: the working directory's full name when that is the data folder.
  std::wstring directory = WideFromUtf8(dataFolder.empty() ? WorkingDirectoryUtf8() : dataFolder);
  if (!directory.empty() && directory.back() != L'\\' && directory.back() != L'/') directory += L'\\';

  std::array<HBITMAP, kSheetCount> sheets{};
  for (int32_t i = 0; i < kSheetCount; ++i) {
    const auto which = static_cast<Sheet>(i);
    const std::wstring path = directory + SheetFileName(which);
    SetLastError(0);
    HANDLE image = LoadImageW(instance, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | extraFlags);
    if (image != nullptr) {
      const auto bitmap = static_cast<HBITMAP>(image);
      sheets[static_cast<size_t>(i)] = bitmap;
      const SIZE size = BitmapSize(bitmap);
      const std::string small =
          SmallSheetWarning(kSheetLayouts[static_cast<size_t>(i)], SheetPath(which, dataFolder), size.cx, size.cy);
      if (!small.empty()) std::fprintf(stderr, "%s\n", small.c_str());
      continue;
    }
    const DWORD code = GetLastError();
    std::fprintf(stderr, "velmora: cannot load sheet %s: LoadImageW gave no bitmap (error %lu); drawing a placeholder\n",
                 Printable(SheetPath(which, dataFolder), kShownPathBytes).c_str(), static_cast<unsigned long>(code));
    sheets[static_cast<size_t>(i)] = PatternBitmap(which);
  }
  return sheets;
}

OffscreenGdi::~OffscreenGdi() {
  canvas_.reset();
  // The contexts go first, so no bitmap is deleted while it is selected.
  if (sheetDC_ != nullptr) DeleteDC(sheetDC_);
  if (backDC_ != nullptr) DeleteDC(backDC_);
  for (HBITMAP sheet : sheets_) {
    if (sheet != nullptr) DeleteObject(sheet);
  }
  if (backBitmap_ != nullptr) DeleteObject(backBitmap_);
}

bool OffscreenGdi::Open(const std::string& dataFolder, std::string& error) {
  void* bits = nullptr;
  backBitmap_ = CreateTopDownDib(kScreenWidth, kScreenHeight, &bits);
  backDC_ = CreateCompatibleDC(nullptr);
  sheetDC_ = CreateCompatibleDC(nullptr);
  if (backBitmap_ == nullptr || backDC_ == nullptr || sheetDC_ == nullptr) {
    error = "cannot make the off-screen back buffer (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  SelectObject(backDC_, backBitmap_);
  // The window loads device-dependent bitmaps in the display's format. A
  // display of fewer than 24 bits would round the sheets' colours, so the
  // replay then keeps them as DIB sections at their files' own depth.
  HDC screen = GetDC(nullptr);
  const int depth = screen != nullptr ? GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  sheets_ = LoadSheetBitmaps(nullptr, depth >= 24 ? 0u : static_cast<UINT>(LR_CREATEDIBSECTION), dataFolder);
  canvas_ = std::make_unique<GdiCanvas>(backDC_, backBitmap_, bits, sheetDC_, sheets_);
  return true;
}

}  // namespace velmora
