#include "app/shell/viewer.h"

#include "app/shell/keys.h"
#include "app/shell/printable.h"

namespace velmora {
namespace {

constexpr const char* kDash = " \xE2\x80\x94 ";  // an em dash between spaces

}  // namespace

void Viewer::KeyDown(uint32_t virtualKey, bool repeat) {
  switch (virtualKey) {
    case key::kSpace:
    case 'P':  // the keys that pause play pause the watch too
    case key::kPause:
      if (repeat) break;
      paused_ = !paused_;
      steps_ = 0;
      break;
    case key::kRight:
      fast_ = true;
      break;
    case key::kDecimal:  // the keypad's point
    case key::kPeriod:   // the main keyboard's full stop
      // Held down, it steps on at the keyboard's repeat rate.
      if (paused_) ++steps_;
      break;
    case key::kEscape:
      quit_ = true;
      break;
    default:
      break;
  }
}

void Viewer::KeyUp(uint32_t virtualKey) {
  if (virtualKey == key::kRight) fast_ = false;
}

int32_t Viewer::TicksForSlot() {
  if (paused_) {
    if (steps_ == 0) return 0;
    --steps_;
    return 1;
  }
  return fast_ ? kFastForwardTicks : 1;
}

std::string WatchTitle(const WatchProgress& progress) {
  const std::string dash = kDash;
  std::string title = "Velmora";
  // A file's name is anyone's bytes: a title shows no control character raw.
  title += dash + Printable(progress.scriptName, kShownPathBytes) + dash + std::to_string(progress.tick) + " / " +
           std::to_string(progress.totalTicks);
  if (!progress.failure.empty()) {
    title += dash + progress.failure;
  } else if (progress.ended) {
    title += dash + std::string("end");
  } else if (progress.paused) {
    title += dash + std::string("paused");
  }
  return title;
}

std::string TimedemoTitle(const std::string& scriptName) {
  return std::string("Velmora") + kDash + Printable(scriptName, kShownPathBytes) + kDash + "timedemo";
}

std::string FileNameOf(const std::string& path, const char* separators) {
  const size_t slash = path.find_last_of(separators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace velmora
