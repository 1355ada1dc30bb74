#include "app/shell/pad_poll.h"

namespace velmora {

bool PadPoll::Due(Clock::time_point now, bool padOpen) {
  if (looked_ && !padOpen) {
    // A clock that went back starts the wait again from there, rather
    // than putting the next look off by as long as it went back.
    if (now < last_) last_ = now;
    if (now - last_ < period_) return false;
  }
  looked_ = true;
  last_ = now;
  return true;
}

}  // namespace velmora
