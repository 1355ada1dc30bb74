#include "base/open_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace velmora {

// On false, `out` still holds the units converted before the bad sequence.
bool Utf16FromUtf8(const std::string& text, std::u16string& out) {
  out.clear();
  out.reserve(text.size());
  const size_t size = text.size();
  size_t at = 0;
  while (at < size) {
    const uint32_t lead = static_cast<unsigned char>(text[at]);
    if (lead == 0) return false;
    // The bytes that follow the lead, and the smallest value of the form
    // (anything less is an overlong form of a shorter one).
    size_t more = 0;
    uint32_t least = 0;
    uint32_t code = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      least = 0x80;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      least = 0x800;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      least = 0x10000;
      code = lead & 0x07;
    } else if (lead >= 0x80) {
      return false;  // a continuation byte, or the lead of a form too long
    }
    // `at < size` keeps this subtraction from wrapping; a lone C3 leaves 0 bytes where 1 is
    // needed.
    if (size - at - 1 < more) return false;
    for (size_t i = 1; i <= more; ++i) {
      const uint32_t next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code >= 0x10000) {
      // U+1F3AE leaves 0xF3AE here: its upper ten bits give D83C, its lower ten DFAE.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    at += more + 1;
  }
  return true;
}

// The name goes to the file system as UTF-16, which every system's path
// takes as the same characters; a name that is not UTF-8 is left to the
// opening (refused on Windows, taken byte for byte elsewhere).
std::string NotRegular(const std::string& utf8Path) {
  namespace fs = std::filesystem;
  std::u16string units;
  if (!Utf16FromUtf8(utf8Path, units)) return "";
  std::error_code ec;
  const fs::file_status status = fs::status(fs::path(units), ec);
  if (ec) return "";
  switch (status.type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
      return "";
    case fs::file_type::directory:
      return std::strerror(EISDIR);
    case fs::file_type::fifo:
      return "a FIFO, not a regular file";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device, not a regular file";
    case fs::file_type::socket:
      return "a socket, not a regular file";
    default:
      return "not a regular file";
  }
}

void RemoveHalfWritten(const std::string& utf8Path) {
  namespace fs = std::filesystem;
  std::u16string units;
  if (!Utf16FromUtf8(utf8Path, units)) return;
  const fs::path path(units);
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::regular) fs::remove(path, ec);
}

std::FILE* OpenRegularFile(const std::string& utf8Path, const char* mode, std::string& why) {
  why.clear();
  why = NotRegular(utf8Path);
  if (!why.empty()) return nullptr;
  errno = 0;
  std::FILE* file = OpenFile(utf8Path, mode);
  if (file == nullptr) why = std::strerror(errno != 0 ? errno : ENOENT);
  return file;
}

}  // namespace velmora
