#pragma once
// Files named by UTF-8 paths. The program keeps every path in UTF-8 (the
// Win32 shell turns its command line into UTF-8); Windows' narrow C library
// would read such a name in the ANSI code page and miss, or open another
// file, so there the name goes through the UTF-16 API instead.
#include <cstdio>
#include <string>

namespace velmora {

// std::fopen for a UTF-8 path. On failure returns nullptr with errno set;
// a path holding a NUL byte is refused (EINVAL) rather than cut short, and
// on Windows a path that is not valid UTF-8 too (EILSEQ).
std::FILE* OpenFile(const std::string& utf8Path, const char* mode);

// Opens a file that must be a regular file (following symbolic links), for
// data the program reads whole: the stage, a sheet, the settings. A FIFO
// with no writer would hold the start for ever, and a device or a socket
// gives nothing a file would, so those are refused before they are opened.
// On failure returns nullptr with `why` set: the system's reason ("No such
// file or directory", "Is a directory") or "a FIFO, not a regular file".
std::FILE* OpenRegularFile(const std::string& utf8Path, const char* mode, std::string& why);

// Why the path names something other than a regular file (following
// symbolic links): "Is a directory", "a FIFO, not a regular file"...; ""
// when it names one, or nothing at all (opening it then gives the reason).
std::string NotRegular(const std::string& utf8Path);

// Takes away what a write that failed half-way left at a UTF-8 path (a full
// disk): a frame or a sound track cut short is no picture or track at all.
// Only a regular file the path itself names goes; a link, a device or
// anything else the bytes were written through stays.
void RemoveHalfWritten(const std::string& utf8Path);

// On Windows, the UTF-16 name the wide API takes for a UTF-8 path; false
// with errno EINVAL for a path holding a NUL byte, EILSEQ for one that is
// not UTF-8. (Defined in the Windows build only.)
bool WidePathOf(const std::string& utf8Path, std::wstring& wide);

// UTF-8 to UTF-16, exactly: false for bytes that are not UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, a value beyond
// U+10FFFF) or that hold a NUL.
bool Utf16FromUtf8(const std::string& text, std::u16string& out);

}  // namespace velmora
