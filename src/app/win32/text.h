#pragma once
// UTF-8 inside the program, UTF-16 at the Win32 calls.
#include <string>
#include <vector>

namespace velmora {

// Exact conversions; invalid input gives an empty string.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The process's command line split by the shell's own rules
// (CommandLineToArgvW), each argument in UTF-8; argv[0] is the program.
std::vector<std::string> CommandLineUtf8();

// The folder that holds velmora.exe, in UTF-8 with backslashes; empty when
// Windows does not say.
std::string ProgramFolderUtf8();

// The working directory, in UTF-8 with backslashes; empty when Windows does
// not say.
std::string WorkingDirectoryUtf8();

}  // namespace velmora
