#pragma once
// Changing one setting in the text of a settings file while keeping the
// rest as the player wrote it: comments, blank lines, unknown lines and the
// order all stay, and only the value of the one line changes (its comment
// kept). A setting not yet in the file is added to its section, and a
// section not there is added at the end.
//
// Sections are as the window reads them: the lines before any header and
// those under [window] are the window's; [keys] holds the bindings.
#include <string>

namespace velmora {

// `section` is "window" or "keys"; `name` lower case, as read back.
std::string SetSettingInText(const std::string& text, const std::string& section, const std::string& name,
                             const std::string& value);

}  // namespace velmora
