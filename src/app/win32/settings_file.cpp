/*
 * Locates the player's settings file under APPDATA and lays its contents over the caller's
 * Settings, returning problems as text. A read checks attributes, file kind and size in turn and
 * opens the file only when all three pass, so a refused file leaves the settings untouched. Paths
 * stay UTF-8 and turn wide for the Win32 calls.
 */
#include "app/win32/settings_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/shell/printable.h"
#include "app/shell/window_settings.h"
#include "app/win32/key_naming.h"
#include "app/win32/text.h"
#include "base/open_file.h"

namespace velmora {

std::string SettingsPath() {
  const DWORD needed = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  // The count includes the terminating zero, so 1 means APPDATA is set but empty; without this the
  // path would begin at the drive's root.
  if (needed <= 1) return std::string();
  std::wstring folder(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", &folder[0], needed);
  if (length == 0 || length >= needed) return std::string();
  folder.resize(length);
  return Utf8FromWide(folder) + "\\velmora\\settings.ini";
}

std::vector<std::string> ReadSettings(const std::string& path, Settings& settings) {
  // As the Linux window reads its file: the same limits, the same messages.
  std::vector<std::string> problems;
  const std::string name = Printable(path, kShownPathBytes);
  const std::wstring wide = WideFromUtf8(path);
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &info)) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      problems.push_back(name + ": cannot be read (error " + std::to_string(error) + ")");
    }
    return problems;
  }
  if (const std::string why = NotRegular(path); !why.empty()) {
    problems.push_back(name + ": " + why);
    return problems;
  }
  // The high half is widened before the shift: a 4 GiB file (high 1, low 0) counts as 4294967296
  // bytes, not 0.
  const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > kMaxSettingsBytes) {
    problems.push_back(name + ": is " + std::to_string(size) + " bytes, over the " +
                       std::to_string(kMaxSettingsBytes) + " a settings file may be; none of it was read");
    return problems;
  }
  return ReadOpenedSettings(_wfopen(wide.c_str(), L"rb"), path, settings, WindowsKeyNaming(),
                            kMaxSettingsProblemsShown);
}

Settings WindowSettings(const CommandLine& options) { return WindowSettings(options, SettingsPath(), ReadSettings); }

}  // namespace velmora
