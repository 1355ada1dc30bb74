#pragma once
// Writes a whole small file safely: the new text goes to a file of its own
// beside the old one, which is then renamed over it, so a crash or a full
// disk leaves either the old file or the new one, never half of each.
// Missing folders on the way are made. One file per system.
#include <string>

namespace velmora {

// False with "PATH: reason" in `error`.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error);
// The whole of a file; false when it cannot be read (an absent file reads
// as empty and is true).
bool ReadWholeFile(const std::string& path, std::string& text);

}  // namespace velmora
