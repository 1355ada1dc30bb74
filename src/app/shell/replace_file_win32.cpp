#include "app/shell/replace_file.h"

#include <windows.h>
// Windows' own ReplaceFile is a macro for ReplaceFileW; ours is meant.
#undef ReplaceFile

#include "app/shell/printable.h"
#include "base/open_file.h"

namespace velmora {
namespace {

// The system's own words for an error, in UTF-8, or its number.
std::string Reason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason;
  if (length > 0 && text != nullptr) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
      reason.resize(static_cast<size_t>(bytes));
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &reason[0], bytes, nullptr, nullptr);
    }
  }
  if (text != nullptr) LocalFree(text);
  // The message ends in a full stop and a line end.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' ||
                             reason.back() == '.')) {
    reason.pop_back();
  }
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

bool Fail(const std::string& path, DWORD error, std::string& message) {
  message = Printable(path, kShownPathBytes) + ": " + Reason(error != 0 ? error : ERROR_WRITE_FAULT);
  return false;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Makes every folder above `path` that is not there yet; false with the
// error of the first one that could not be made.
bool MakeFolders(const std::wstring& path, DWORD& error) {
  for (size_t at = 1; at < path.size(); ++at) {
    if (!IsSeparator(path[at]) || IsSeparator(path[at - 1]) || path[at - 1] == L':') continue;
    const std::wstring folder = path.substr(0, at);
    if (CreateDirectoryW(folder.c_str(), nullptr)) continue;
    error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) continue;
    // A share's server and name, or a folder that is there but may not be
    // made again, are no folders to make.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) continue;
    return false;
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string& error) {
  std::wstring wide;
  if (path.empty() || !WidePathOf(path, wide)) return Fail(path, ERROR_INVALID_NAME, error);
  DWORD why = 0;
  if (!MakeFolders(wide, why)) return Fail(path, why, error);
  const std::string freshName = path + ".new";
  const std::wstring fresh = wide + L".new";
  HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(freshName, GetLastError(), error);
  size_t written = 0;
  while (written < text.size()) {
    const size_t left = text.size() - written;
    const DWORD chunk = static_cast<DWORD>(left > 0x40000000 ? 0x40000000 : left);
    DWORD got = 0;
    if (!WriteFile(file, text.data() + written, chunk, &got, nullptr) || got == 0) {
      why = got == 0 && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError();
      CloseHandle(file);
      DeleteFileW(fresh.c_str());
      return Fail(freshName, why, error);
    }
    written += got;
  }
  // On the disk before the rename, so the name never points at nothing.
  const bool flushed = FlushFileBuffers(file) != 0;
  why = flushed ? 0 : GetLastError();
  if (!CloseHandle(file) && flushed) why = GetLastError();
  if (why != 0) {
    DeleteFileW(fresh.c_str());
    return Fail(freshName, why, error);
  }
  if (!MoveFileExW(fresh.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    why = GetLastError();
    DeleteFileW(fresh.c_str());
    return Fail(path, why, error);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  std::wstring wide;
  if (path.empty() || !WidePathOf(path, wide)) return false;
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  char buffer[4096];
  DWORD got = 0;
  bool ok = true;
  for (;;) {
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace velmora
