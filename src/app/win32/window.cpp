#include "app/win32/window.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/session.h"
#include "app/shell/stage_failure.h"
#include "app/win32/gdi_canvas.h"

namespace velmora {
namespace {

constexpr UINT_PTR kTimerId = 100;
constexpr UINT kTimerPeriodMs = 17;
constexpr int kWindowWidth = 648;  // outer size, frame included
constexpr int kWindowHeight = 513;
constexpr wchar_t kClassName[] = L"QZR";
constexpr wchar_t kWindowTitle[] = L"Velmora";

// Everything the window's handlers share. The game is built on the first
// message the window procedure receives, the drawing resources in OnCreate.
struct Shell {
  // A tick's paint arrives as a message of its own: the session keeps the
  // tick open until that paint or the next event says what it was.
  Session session{Session::Clock::kWall};
  bool started = false;

  HINSTANCE instance = nullptr;
  HDC windowDC = nullptr;  // only while OnCreate runs, and the paint context while painting
  HBITMAP backBitmap = nullptr;
  HDC backDC = nullptr;
  HDC sheetDC = nullptr;
  std::array<HBITMAP, kSheetCount> sheets{};  // screen, hero, enemy
  PAINTSTRUCT paint{};
  std::unique_ptr<GdiCanvas> canvas;
};

// The one shell of the process; RunWindow sets it before the window exists.
Shell* g_shell = nullptr;

void OnCreate(Shell& shell, HWND window) {
  // GWLP_HINSTANCE is the classic GWL_HINSTANCE (-6) read at pointer width:
  // on 64-bit Windows a 32-bit read would cut the handle.
  shell.instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  shell.windowDC = GetDC(window);
  shell.backBitmap = CreateCompatibleBitmap(shell.windowDC, kScreenWidth, kScreenHeight);
  shell.backDC = CreateCompatibleDC(shell.windowDC);
  ReleaseDC(window, shell.windowDC);
  shell.windowDC = nullptr;
  SelectObject(shell.backDC, shell.backBitmap);
  shell.sheetDC = CreateCompatibleDC(nullptr);
  SetTimer(window, kTimerId, kTimerPeriodMs, nullptr);
  shell.sheets = LoadSheetBitmaps(shell.instance, 0);
  shell.canvas = std::make_unique<GdiCanvas>(shell.backDC, shell.backBitmap, nullptr, shell.sheetDC,
                                             shell.sheets);
}

void OnDestroy(Shell& shell, HWND window) {
  shell.session.Finish();
  KillTimer(window, kTimerId);
  shell.canvas.reset();
  DeleteDC(shell.sheetDC);
  DeleteDC(shell.backDC);
  for (HBITMAP sheet : shell.sheets) DeleteObject(sheet);
  DeleteObject(shell.backBitmap);
  PostQuitMessage(0);
}

void OnPaintMessage(Shell& shell, HWND window) {
  if (shell.session.Paint(*shell.canvas) == Session::Result::kStageUnreadable) {
    ExitForUnreadableStage(shell.session.stageFailure());
  }
  shell.windowDC = BeginPaint(window, &shell.paint);
  // The whole frame, whatever region the system asked for.
  BitBlt(shell.windowDC, 0, 0, kScreenWidth, kScreenHeight, shell.backDC, 0, 0, SRCCOPY);
  EndPaint(window, &shell.paint);
  shell.windowDC = nullptr;
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Shell& shell = *g_shell;
  if (!shell.started) {
    // The first message comes while CreateWindowExW runs, before WM_CREATE:
    // the stage file is read here, and a missing one ends the process
    // before any window shows.
    shell.started = true;
    if (shell.session.Start() == Session::Result::kStageUnreadable) {
      ExitForUnreadableStage(shell.session.stageFailure());
    }
  }
  switch (message) {
    case WM_CREATE:
      OnCreate(shell, window);
      return 0;
    case WM_DESTROY:
      OnDestroy(shell, window);
      return 0;
    case WM_PAINT:
      OnPaintMessage(shell, window);
      return 0;
    case WM_KEYDOWN:
      shell.session.KeyDown(static_cast<uint32_t>(wParam));
      return 0;
    case WM_KEYUP:
      shell.session.KeyUp(static_cast<uint32_t>(wParam));
      return 0;
    case WM_TIMER:
      if (shell.session.Timer()) InvalidateRect(window, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HICON StandardIcon() {
  return static_cast<HICON>(
      LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

}  // namespace

int RunWindow(HINSTANCE instance, int showCommand, const CommandLine& options) {
  static Shell shell;
  g_shell = &shell;
  if (!options.recordPath.empty()) {
    std::string error;
    if (!shell.session.Record(options.recordPath, error)) {
      std::fprintf(stderr, "velmora: cannot record: %s\n", error.c_str());
      return 2;
    }
  }

  WNDCLASSEXW windowClass;
  windowClass.cbSize = sizeof(WNDCLASSEXW);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WndProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = StandardIcon();
  windowClass.hCursor = static_cast<HCURSOR>(
      LoadImageW(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = kClassName;
  windowClass.hIconSm = StandardIcon();
  if (RegisterClassExW(&windowClass) == 0) {
    // Not 0: a class that cannot be registered is a failure, not a clean end.
    std::fprintf(stderr, "velmora: cannot register the window class (error %lu)\n",
                 static_cast<unsigned long>(GetLastError()));
    return 1;
  }

  HWND window = CreateWindowExW(0, kClassName, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, kWindowWidth, kWindowHeight, nullptr, nullptr,
                                instance, nullptr);
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      // Not the last message's wParam: a failed loop must not look like a clean end.
      std::fprintf(stderr, "velmora: the message loop failed (error %lu)\n",
                   static_cast<unsigned long>(GetLastError()));
      return 1;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace velmora
