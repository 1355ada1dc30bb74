#pragma once
// SIGTERM, SIGINT and SIGHUP end a window session as closing the window
// does: the loop finishes its turn, the recording is written out to its
// last event, and the program exits 0.

namespace velmora {

// Installs the handlers; call it before SDL_Init, which then leaves these
// signals to us.
void CatchStopSignals();

// The signal that asked the game to stop, or 0.
int StopSignal();

}  // namespace velmora
