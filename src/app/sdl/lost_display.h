#pragma once
// The X server gone (killed, its connection cut) or the window destroyed
// under the program: Xlib would print several lines of its own and end the
// process. Instead the recording is written out to its last event, one
// line says what happened, and the program ends with exit code 1.

namespace velmora {

class Session;

// From now until ForgetDisplay, a lost X display ends the program so;
// `session` (none for a watched script, which records nothing) is the one
// whose recording is written out first. Does nothing on other video drivers.
void WatchDisplay(Session* session);
void ForgetDisplay();

}  // namespace velmora
