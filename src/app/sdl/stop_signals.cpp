/*
 * Keeps the latest stop signal's number in a flag for the window loop to poll, leaving the handler
 * one assignment.
 */
#include "app/sdl/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace velmora {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int number) { stopSignal = number; }

}  // namespace

void CatchStopSignals() {
  for (int number : {SIGTERM, SIGINT, SIGHUP}) std::signal(number, OnStopSignal);
}

int StopSignal() { return stopSignal; }

}  // namespace velmora
