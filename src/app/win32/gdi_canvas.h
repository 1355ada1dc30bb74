#pragma once
// The drawing interface over GDI: a back-buffer memory context, a sheet
// memory context holding one of the three sheets, and BitBlt with SRCCOPY,
// SRCAND and SRCPAINT between them. The window and --replay both draw
// through it, so the replay's frames are what the window shows.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "render/canvas.h"
#include "render/surface.h"

namespace velmora {

class GdiCanvas : public Canvas {
 public:
  // `backDC` has the 640x480 `backBitmap` selected; `sheetDC` is an empty
  // memory context. `backBits` is the pixel memory of a 32-bit top-down DIB
  // section back buffer, or null for a device-dependent one. The canvas
  // draws through these handles and owns none of them.
  GdiCanvas(HDC backDC, HBITMAP backBitmap, const void* backBits, HDC sheetDC,
            const std::array<HBITMAP, kSheetCount>& sheets);

  void SelectSheet(Sheet sheet) override;
  void DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                  int32_t srcY) override;
  void DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t maskX,
                  int32_t maskY, int32_t pictureX, int32_t pictureY) override;
  void ReadBackBuffer(Surface& out) override;

 private:
  void Transfer(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                int32_t srcY, DWORD rop);

  HDC backDC_;
  HBITMAP backBitmap_;
  const void* backBits_;
  HDC sheetDC_;
  std::array<HBITMAP, kSheetCount> sheets_;
  std::array<SIZE, kSheetCount> sheetSizes_{};
  size_t current_ = 0;
};

// The UTF-16 spelling of a sheet's file name, for LoadImageW.
std::wstring SheetFileName(Sheet sheet);

// Loads the sheet files from `dataFolder` (UTF-8; empty: the working
// directory) with LoadImageW and LR_LOADFROMFILE plus `extraFlags`, in
// their fixed order. A sheet that gives no bitmap is said once on standard
// error and replaced by the missing-picture pattern, drawn into a DIB
// section, so the frames stay those of the software backend; a bitmap
// smaller than the game draws from is said there too, and kept.
std::array<HBITMAP, kSheetCount> LoadSheetBitmaps(HINSTANCE instance, UINT extraFlags, const std::string& dataFolder);

// A 32-bit top-down DIB section of `width` x `height`, black; `bits`
// receives its pixel memory (0x00RRGGBB per pixel). Null when GDI refuses.
HBITMAP CreateTopDownDib(int32_t width, int32_t height, void** bits);

// Everything --replay draws on: the back buffer as a DIB section in a memory
// context, a sheet context and the three sheets. No window is involved.
class OffscreenGdi {
 public:
  OffscreenGdi() = default;
  OffscreenGdi(const OffscreenGdi&) = delete;
  OffscreenGdi& operator=(const OffscreenGdi&) = delete;
  ~OffscreenGdi();

  // Makes the contexts and loads the sheets from `dataFolder`; false with
  // `error` when the back buffer or a context cannot be made.
  bool Open(const std::string& dataFolder, std::string& error);
  Canvas& canvas() { return *canvas_; }
  // The context that holds the back buffer, for a window to show it.
  HDC backDC() const { return backDC_; }

 private:
  HDC backDC_ = nullptr;
  HBITMAP backBitmap_ = nullptr;
  HDC sheetDC_ = nullptr;
  std::array<HBITMAP, kSheetCount> sheets_{};
  std::unique_ptr<GdiCanvas> canvas_;
};

}  // namespace velmora
