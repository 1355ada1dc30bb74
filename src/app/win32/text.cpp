/*
 * Converts between UTF-8 and UTF-16, and fetches the command line, program folder and working
 * directory, passing each through Utf8FromWide. Failures come back as empty values with no error
 * code, so a caller cannot tell empty input from a failed conversion.
 */
#include "app/win32/text.h"

#include <windows.h>
#include <shellapi.h>

namespace velmora {

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // This call only measures. The explicit size keeps a terminating zero out of the count: a 3-byte
  // euro sign gives length 1.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, &wide[0], length);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, &narrow[0], length, nullptr,
                      nullptr);
  return narrow;
}

std::vector<std::string> CommandLineUtf8() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

std::string ProgramFolderUtf8() {
  // Long paths included: the buffer grows until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    // A truncated name returns the full buffer size, so only a smaller length is a whole name. The
    // buffer doubles from 260 to 520 and on to 33280, the last size tried.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return std::string();
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::string() : Utf8FromWide(path.substr(0, slash));
}

std::string WorkingDirectoryUtf8() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);  // with the terminating zero
  if (needed == 0) return std::string();
  std::wstring directory(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, &directory[0]);
  // Should the directory have grown since the first call, the result is the size needed, not a
  // length written.
  if (length == 0 || length >= needed) return std::string();
  directory.resize(length);
  return Utf8FromWide(directory);
}

}  // namespace velmora
