/* A small Win32 helper for the window tests, run under Wine beside the game.
 * It finds the game's window the way any Windows program would (FindWindowW
 * by class and title), reads back what the window shows, and closes it.
 *
 *   wintool find TIMEOUT_MS            wait for the window to show; print class, title, sizes
 *   wintool watch DIR DURATION_MS      wait for the window, then save each new steady
 *                                      picture as DIR/NNN.bmp for DURATION_MS
 *   wintool wait TIMEOUT_MS REF.bmp... wait until the window shows one of the pictures
 *                                      (it prints "looking" once it has begun)
 *   wintool leave TIMEOUT_MS REF.bmp.. wait until it shows a steady picture none of them
 *   wintool shot FILE.bmp              save the picture now
 *   wintool shotclose FILE.bmp         save the picture, then post WM_CLOSE at once
 *   wintool close                      post WM_CLOSE
 *   wintool whole FILE.bmp             save the whole client area, whatever its size
 *   wintool rect                       print the window's outer rectangle: X Y W H
 *   wintool client                     print its client area on the screen: X Y W H
 *   wintool move X Y                   move the window's outer corner to (X, Y)
 *   wintool minimize | restore         minimise the window, or restore it
 *   wintool dialog TITLE TIMEOUT_MS    wait for a top-level window titled TITLE (a
 *                                      message box), print the texts inside it, one
 *                                      a line, in UTF-8, then post it WM_CLOSE
 *
 * A picture is the 640x480 top-left of the client area, saved as the game's
 * replay frames are (24-bit bottom-up BMP, 54-byte header), so the two can be
 * compared byte for byte. Exit code 0 on success, 1 on a failed check, 2 on
 * a usage error.
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define FRAME_W 640
#define FRAME_H 480
#define ROW_BYTES (FRAME_W * 3) /* 1920: already a multiple of 4 */
#define PIXEL_BYTES (ROW_BYTES * FRAME_H)
#define HEADER_BYTES 54
#define POLL_MS 5
#define APPEAR_MS 30000

/* The play window is titled Velmora; a watched script's or a timed run's
 * "Velmora \u2014 " and the script's name and progress. */
static HWND FindGame(void) {
  HWND window = NULL;
  while ((window = FindWindowExW(NULL, window, L"QZR", NULL)) != NULL) {
    wchar_t title[16] = L"";
    GetWindowTextW(window, title, 16);
    if (wcscmp(title, L"Velmora") == 0 || wcsncmp(title, L"Velmora \u2014 ", 10) == 0) return window;
  }
  return NULL;
}

static HWND WaitForGame(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND window = FindGame();
    if (window != NULL) return window;
    if (GetTickCount() - start >= timeoutMs) return NULL;
    Sleep(POLL_MS);
  }
}

/* The picture as BMP pixel rows, bottom row first. False if the window is
 * gone or cannot be read. */
static int Capture(HWND window, unsigned char* out) {
  HDC windowDC = GetDC(window);
  if (windowDC == NULL) return 0;
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = FRAME_W;
  info.bmiHeader.biHeight = FRAME_H; /* positive: bottom-up, as in the file */
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  HDC memoryDC = CreateCompatibleDC(windowDC);
  int ok = dib != NULL && bits != NULL && memoryDC != NULL;
  if (ok) {
    HGDIOBJ old = SelectObject(memoryDC, dib);
    ok = BitBlt(memoryDC, 0, 0, FRAME_W, FRAME_H, windowDC, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    if (ok) memcpy(out, bits, PIXEL_BYTES);
    SelectObject(memoryDC, old);
  }
  if (memoryDC != NULL) DeleteDC(memoryDC);
  if (dib != NULL) DeleteObject(dib);
  ReleaseDC(window, windowDC);
  return ok && IsWindow(window);
}

/* Two reads in a row that agree: a picture that is not being replaced. */
static int CaptureSteady(HWND window, unsigned char* out, unsigned char* scratch) {
  if (!Capture(window, out)) return 0;
  for (int tries = 0; tries < 50; ++tries) {
    if (!Capture(window, scratch)) return 0;
    if (memcmp(out, scratch, PIXEL_BYTES) == 0) return 1;
    memcpy(out, scratch, PIXEL_BYTES);
  }
  return 0;
}

static void PutU16(unsigned char* p, unsigned v) {
  p[0] = (unsigned char)(v & 0xFF);
  p[1] = (unsigned char)((v >> 8) & 0xFF);
}
static void PutU32(unsigned char* p, unsigned v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}

static int Save(const char* path, const unsigned char* pixels) {
  unsigned char header[HEADER_BYTES];
  memset(header, 0, sizeof header);
  header[0] = 'B';
  header[1] = 'M';
  PutU32(header + 2, HEADER_BYTES + PIXEL_BYTES);
  PutU32(header + 10, HEADER_BYTES);
  PutU32(header + 14, 40);
  PutU32(header + 18, FRAME_W);
  PutU32(header + 22, FRAME_H);
  PutU16(header + 26, 1);
  PutU16(header + 28, 24);
  PutU32(header + 34, PIXEL_BYTES);
  PutU32(header + 38, 2835);
  PutU32(header + 42, 2835);
  FILE* file = fopen(path, "wb");
  if (file == NULL) {
    fprintf(stderr, "wintool: cannot write %s\n", path);
    return 0;
  }
  const int ok = fwrite(header, 1, sizeof header, file) == sizeof header &&
                 fwrite(pixels, 1, PIXEL_BYTES, file) == PIXEL_BYTES;
  return fclose(file) == 0 && ok;
}

/* The pixel rows of a 640x480 24-bit frame file written by the game. */
static unsigned char* LoadFrame(const char* path) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) {
    fprintf(stderr, "wintool: cannot read %s\n", path);
    return NULL;
  }
  unsigned char header[HEADER_BYTES];
  unsigned char* pixels = (unsigned char*)malloc(PIXEL_BYTES);
  int ok = pixels != NULL && fread(header, 1, sizeof header, file) == sizeof header &&
           header[0] == 'B' && header[1] == 'M' && header[10] == HEADER_BYTES && header[28] == 24 &&
           fread(pixels, 1, PIXEL_BYTES, file) == PIXEL_BYTES;
  fclose(file);
  if (!ok) {
    fprintf(stderr, "wintool: %s is not a 640x480 frame\n", path);
    free(pixels);
    return NULL;
  }
  return pixels;
}

static int Find(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  HWND window = WaitForGame(timeoutMs);
  /* Found while CreateWindowExW still runs: give ShowWindow its moment. */
  while (window != NULL && !IsWindowVisible(window) && GetTickCount() - start < timeoutMs) {
    Sleep(POLL_MS);
  }
  if (window == NULL) {
    fprintf(stderr, "wintool: no window of class QZR titled Velmora within %lu ms\n",
            (unsigned long)timeoutMs);
    return 1;
  }
  wchar_t className[64] = L"";
  wchar_t title[64] = L"";
  GetClassNameW(window, className, 64);
  GetWindowTextW(window, title, 64);
  RECT client, outer;
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  printf("class=%ls title=%ls client=%ldx%ld window=%ldx%ld overlapped=%d visible=%d\n", className,
         title, client.right - client.left, client.bottom - client.top, outer.right - outer.left,
         outer.bottom - outer.top, (style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW,
         IsWindowVisible(window) != 0);
  return 0;
}

static int Watch(const char* dir, DWORD durationMs) {
  HWND window = WaitForGame(APPEAR_MS);
  if (window == NULL) {
    fprintf(stderr, "wintool: the window did not appear within %d ms\n", APPEAR_MS);
    return 1;
  }
  const DWORD start = GetTickCount();
  unsigned char* frame = (unsigned char*)malloc(PIXEL_BYTES);
  unsigned char* scratch = (unsigned char*)malloc(PIXEL_BYTES);
  unsigned char* last = (unsigned char*)malloc(PIXEL_BYTES);
  if (frame == NULL || scratch == NULL || last == NULL) return 1;
  int saved = 0;
  while (GetTickCount() - start < durationMs) {
    if (!CaptureSteady(window, frame, scratch)) break;
    if (saved == 0 || memcmp(frame, last, PIXEL_BYTES) != 0) {
      char path[MAX_PATH];
      snprintf(path, sizeof path, "%s/%03d.bmp", dir, saved);
      if (!Save(path, frame)) return 1;
      memcpy(last, frame, PIXEL_BYTES);
      ++saved;
    }
    Sleep(POLL_MS);
  }
  printf("%d\n", saved);
  return saved > 0 ? 0 : 1;
}

/* With `arrive`, waits until the window shows one of the pictures and
 * prints its name; without, until it shows a steady picture none of them. */
static int Wait(DWORD timeoutMs, int count, char** refs, int arrive) {
  unsigned char** wanted = (unsigned char**)calloc((size_t)count, sizeof *wanted);
  for (int i = 0; i < count; ++i) {
    if ((wanted[i] = LoadFrame(refs[i])) == NULL) return 2;
  }
  unsigned char* frame = (unsigned char*)malloc(PIXEL_BYTES);
  unsigned char* scratch = (unsigned char*)malloc(PIXEL_BYTES);
  const DWORD start = GetTickCount();
  HWND window = WaitForGame(timeoutMs);
  /* Says when it is looking, so that a caller can make the change after. */
  if (window != NULL) {
    printf("looking\n");
    fflush(stdout);
  }
  while (window != NULL && frame != NULL && scratch != NULL) {
    if (arrive ? !Capture(window, frame) : !CaptureSteady(window, frame, scratch)) break;
    int match = -1;
    for (int i = 0; i < count && match < 0; ++i) {
      if (memcmp(frame, wanted[i], PIXEL_BYTES) == 0) match = i;
    }
    if (arrive && match >= 0) {
      printf("%s\n", refs[match]);
      return 0;
    }
    if (!arrive && match < 0) return 0;
    if (GetTickCount() - start >= timeoutMs) break;
    Sleep(POLL_MS);
  }
  fprintf(stderr, "wintool: within %lu ms the window %s\n", (unsigned long)timeoutMs,
          arrive ? "showed none of the pictures" : "kept showing the pictures");
  return 1;
}

static int Shot(const char* path, int thenClose) {
  HWND window = FindGame();
  unsigned char* frame = (unsigned char*)malloc(PIXEL_BYTES);
  if (window == NULL || frame == NULL || !Capture(window, frame)) {
    fprintf(stderr, "wintool: no window to read\n");
    return 1;
  }
  if (thenClose && !PostMessageW(window, WM_CLOSE, 0, 0)) {
    fprintf(stderr, "wintool: PostMessageW failed (error %lu)\n", (unsigned long)GetLastError());
    return 1;
  }
  return Save(path, frame) ? 0 : 1;
}

static int Close(void) {
  HWND window = FindGame();
  if (window == NULL) {
    fprintf(stderr, "wintool: no window to close\n");
    return 1;
  }
  if (!PostMessageW(window, WM_CLOSE, 0, 0)) {
    fprintf(stderr, "wintool: PostMessageW failed (error %lu)\n", (unsigned long)GetLastError());
    return 1;
  }
  return 0;
}

/* A 24-bit bottom-up BMP of the whole client area. */
static int Whole(const char* path) {
  HWND window = FindGame();
  if (window == NULL) {
    fprintf(stderr, "wintool: no window to read\n");
    return 1;
  }
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  HDC windowDC = GetDC(window);
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  HDC memoryDC = CreateCompatibleDC(windowDC);
  int ok = width > 0 && height > 0 && dib != NULL && bits != NULL && memoryDC != NULL;
  if (ok) {
    HGDIOBJ old = SelectObject(memoryDC, dib);
    ok = BitBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memoryDC, old);
  }
  FILE* file = ok ? fopen(path, "wb") : NULL;
  if (file != NULL) {
    unsigned char header[HEADER_BYTES];
    memset(header, 0, sizeof header);
    header[0] = 'B';
    header[1] = 'M';
    PutU32(header + 2, (unsigned)(HEADER_BYTES + rowBytes * height));
    PutU32(header + 10, HEADER_BYTES);
    PutU32(header + 14, 40);
    PutU32(header + 18, (unsigned)width);
    PutU32(header + 22, (unsigned)height);
    PutU16(header + 26, 1);
    PutU16(header + 28, 24);
    PutU32(header + 34, (unsigned)(rowBytes * height));
    ok = fwrite(header, 1, sizeof header, file) == sizeof header &&
         fwrite(bits, 1, (size_t)rowBytes * (size_t)height, file) == (size_t)rowBytes * (size_t)height;
    ok = fclose(file) == 0 && ok;
  } else {
    ok = 0;
  }
  if (memoryDC != NULL) DeleteDC(memoryDC);
  if (dib != NULL) DeleteObject(dib);
  ReleaseDC(window, windowDC);
  if (!ok) fprintf(stderr, "wintool: cannot save the client area to %s\n", path);
  return ok ? 0 : 1;
}

static int Rect(void) {
  HWND window = FindGame();
  RECT outer;
  if (window == NULL || !GetWindowRect(window, &outer)) {
    fprintf(stderr, "wintool: no window\n");
    return 1;
  }
  printf("%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
  return 0;
}

static int Client(void) {
  HWND window = FindGame();
  RECT inner;
  POINT corner = {0, 0};
  if (window == NULL || !GetClientRect(window, &inner) || !ClientToScreen(window, &corner)) {
    fprintf(stderr, "wintool: no window\n");
    return 1;
  }
  printf("%ld %ld %ld %ld\n", corner.x, corner.y, inner.right - inner.left, inner.bottom - inner.top);
  return 0;
}

static int Move(int x, int y) {
  HWND window = FindGame();
  if (window == NULL || !SetWindowPos(window, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    fprintf(stderr, "wintool: cannot move the window\n");
    return 1;
  }
  return 0;
}

static int Show(int how) {
  HWND window = FindGame();
  if (window == NULL) {
    fprintf(stderr, "wintool: no window\n");
    return 1;
  }
  ShowWindow(window, how);
  return 0;
}

static BOOL CALLBACK PrintText(HWND child, LPARAM unused) {
  (void)unused;
  wchar_t text[2048] = L"";
  GetWindowTextW(child, text, 2048);
  char utf8[8192] = "";
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, (int)sizeof utf8, NULL, NULL);
  if (utf8[0] != '\0') printf("%s\n", utf8);
  return TRUE;
}

static int Dialog(const char* title, DWORD timeoutMs) {
  wchar_t wide[256];
  if (MultiByteToWideChar(CP_ACP, 0, title, -1, wide, 256) == 0) return 2;
  const DWORD start = GetTickCount();
  HWND window;
  while ((window = FindWindowW(NULL, wide)) == NULL || !IsWindowVisible(window)) {
    if (GetTickCount() - start >= timeoutMs) {
      fprintf(stderr, "wintool: no window titled %s within %lu ms\n", title, (unsigned long)timeoutMs);
      return 1;
    }
    Sleep(POLL_MS);
  }
  EnumChildWindows(window, PrintText, 0);
  fflush(stdout);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

static int Usage(void) {
  fprintf(stderr,
          "usage: wintool find MS | watch DIR MS | wait MS REF.bmp... | leave MS REF.bmp... |\n"
          "       shot FILE | shotclose FILE | close | whole FILE | rect | client | move X Y |\n"
          "       minimize | restore | dialog TITLE MS\n");
  return 2;
}

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const char* command = argv[1];
  if (strcmp(command, "find") == 0 && argc == 3) return Find((DWORD)strtoul(argv[2], NULL, 10));
  if (strcmp(command, "watch") == 0 && argc == 4) return Watch(argv[2], (DWORD)strtoul(argv[3], NULL, 10));
  if (strcmp(command, "wait") == 0 && argc >= 4)
    return Wait((DWORD)strtoul(argv[2], NULL, 10), argc - 3, argv + 3, 1);
  if (strcmp(command, "leave") == 0 && argc >= 4)
    return Wait((DWORD)strtoul(argv[2], NULL, 10), argc - 3, argv + 3, 0);
  if (strcmp(command, "shot") == 0 && argc == 3) return Shot(argv[2], 0);
  if (strcmp(command, "shotclose") == 0 && argc == 3) return Shot(argv[2], 1);
  if (strcmp(command, "close") == 0 && argc == 2) return Close();
  if (strcmp(command, "whole") == 0 && argc == 3) return Whole(argv[2]);
  if (strcmp(command, "rect") == 0 && argc == 2) return Rect();
  if (strcmp(command, "client") == 0 && argc == 2) return Client();
  if (strcmp(command, "move") == 0 && argc == 4) return Move(atoi(argv[2]), atoi(argv[3]));
  if (strcmp(command, "minimize") == 0 && argc == 2) return Show(SW_MINIMIZE);
  if (strcmp(command, "restore") == 0 && argc == 2) return Show(SW_RESTORE);
  if (strcmp(command, "dialog") == 0 && argc == 4) return Dialog(argv[2], (DWORD)strtoul(argv[3], NULL, 10));
  return Usage();
}
