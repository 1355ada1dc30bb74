// The browser program's side of the page: the session (the game and its
// recording), the canvas and the input live here, and the page's script
// (index.html) calls in on each animation frame and each input event.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/replay.h"
#include "app/shell/script_runner.h"
#include "app/shell/session.h"
#include "app/shell/sheet_loading.h"
#include "app/shell/stage_failure.h"
#include "app/web/dom_keys.h"
#include "app/web/frame_ticks.h"
#include "app/web/gamepad.h"
#include "app/web/rgba_rows.h"
#include "game/state_line.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

// Where the session is written as it goes; the page's "save recording"
// link hands this file out.
constexpr char kRecordingPath[] = "/recording.txt";

// What `canvas` drew since the last call (all of it the first time), into
// `rgba` for the page to put.
RowBand Converted(SoftwareCanvas& canvas, bool& shownOnce, std::vector<uint8_t>& rgba) {
  const RowBand band = CopyToRgba(canvas.backBuffer(), shownOnce ? &canvas.written() : nullptr, rgba);
  shownOnce = true;
  canvas.ForgetWritten();
  return band;
}

class Page : public PadKeys::Sink {
 public:
  // False when the stage cannot be read: then nothing else runs.
  bool Start(double nowMs) {
    std::string error;
    if (!session_.Record(kRecordingPath, error)) {
      std::fprintf(stderr, "velmora: cannot record the session: %s\n", error.c_str());
    }
    if (session_.Start() == Session::Result::kStageUnreadable) return Stop();
    ticks_.Start(nowMs);
    LoadSheetsSayingWhy(canvas_, "");
    return Shown(session_.Paint(canvas_));
  }

  // The ticks due at this animation frame, each with its paint. False once
  // the stage has failed.
  bool Frame(double nowMs) {
    if (!running_) return false;
    const int due = ticks_.Due(nowMs);
    for (int i = 0; i < due && running_; ++i) Shown(session_.Tick(canvas_, true));
    return running_;
  }

  // A hidden page runs no ticks, nor a paused one (Start with Back held on
  // a pad); back in view or resumed, the ticks start one period later
  // instead of catching up. Keys reach the game all the while, so a key let
  // go meanwhile is let go in the game too.
  void Visible(bool visible, double nowMs) {
    visible_ = visible;
    Schedule(nowMs);
  }
  bool paused() const { return paused_; }

  void Key(uint32_t virtualKey, bool down) {
    if (!running_) return;
    if (down) {
      session_.KeyDown(virtualKey);
    } else {
      session_.KeyUp(virtualKey);
    }
  }
  void PadKey(uint32_t virtualKey, bool down) override { Key(virtualKey, down); }
  void PadPause() override { paused_ = !paused_; }
  void Pad(uint32_t buttons, double x, double y, double nowMs) {
    pad_.Update(buttons, x, y, *this);
    Schedule(nowMs);
  }

  // The pixels the game drew since the last call, converted for the page.
  RowBand Present() { return Converted(canvas_, shownOnce_, rgba_); }
  uint8_t* rgba() { return rgba_.data(); }
  // The page has one picture: a replay is converted into the same bytes.
  std::vector<uint8_t>& rgbaBuffer() { return rgba_; }

  // Everything recorded so far into the file, for the page to hand out.
  void FlushRecording() { session_.Flush(); }

  const char* State() {
    text_ = started_ ? StateLine(session_.game()) : std::string();
    return text_.c_str();
  }

 private:
  // The stage failed: the page shows the game's message; the reason goes
  // to the console, as it goes to standard error on the desktop.
  bool Stop() {
    const StageFailure& failure = session_.stageFailure();
    std::fprintf(stderr, "velmora: cannot open the stage file \"%s\": %s\n", failure.path.c_str(),
                 failure.reason.c_str());
    running_ = false;
    return false;
  }
  void Schedule(double nowMs) {
    if (!running_ || !visible_ || paused_) {
      ticks_.Stop();
    } else if (!ticks_.running()) {
      ticks_.Start(nowMs);
    }
  }
  bool Shown(Session::Result result) {
    started_ = true;
    if (result == Session::Result::kStageUnreadable) return Stop();
    running_ = true;
    return true;
  }

  Session session_{Session::Clock::kWall};
  SoftwareCanvas canvas_;
  FrameTicks ticks_;
  PadKeys pad_;
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(kScreenWidth * kScreenHeight * 4, 0);
  bool started_ = false;
  bool running_ = false;
  bool visible_ = true;
  bool paused_ = false;
  bool shownOnce_ = false;  // the canvas holds a whole frame
  std::string text_;
};

Page& ThePage() {
  static Page page;
  return page;
}

// A script played in the page, drawing as it goes: each animation frame
// runs the script's events for a slice of time and shows where it got to.
class PageReplay {
 public:
  static constexpr int kRunning = -1;

  // kRunning, or the exit code of a script that fails its checks. The
  // messages call the script `name`: where the page got it from.
  int Start(const char* path, const char* name) {
    runner_ = std::make_unique<ScriptRunner>();
    if (!LoadScriptAndStart(*runner_, path, "", name)) return runner_->exitCode();
    runner_->FirstPaint(LoadSheetsSayingWhy(canvas_, ""));
    return kRunning;
  }

  // Plays for about `sliceMs`; kRunning, or the exit code at the end.
  int Run(double sliceMs) {
    if (!runner_) return kExitScriptError;
    const double until = emscripten_get_now() + sliceMs;
    for (int step = 1;; ++step) {
      switch (runner_->Step()) {
        case ScriptRunner::Event::kEnd:
          std::fflush(stdout);
          return Finish(0);
        case ScriptRunner::Event::kFailed:
          ReportScriptFailure(runner_->failure());
          return Finish(runner_->exitCode());
        default:
          break;
      }
      if (step % 64 == 0 && emscripten_get_now() >= until) return kRunning;
    }
  }

  RowBand Present(std::vector<uint8_t>& rgba) { return Converted(canvas_, shownOnce_, rgba); }

 private:
  int Finish(int code) {
    runner_.reset();
    return code;
  }

  std::unique_ptr<ScriptRunner> runner_;
  SoftwareCanvas canvas_;
  bool shownOnce_ = false;
};

PageReplay& TheReplay() {
  static PageReplay replay;
  return replay;
}

int Packed(RowBand band) { return band.empty() ? 0 : band.top | (band.bottom << 16); }

}  // namespace
}  // namespace velmora

using velmora::ThePage;

extern "C" {

// 1 when the stage file cannot be read: the page shows the game's message.
EMSCRIPTEN_KEEPALIVE int velmora_start(double nowMs) { return ThePage().Start(nowMs) ? 0 : 1; }

// The game's message for an unreadable stage: 20 bytes of Shift-JIS.
EMSCRIPTEN_KEEPALIVE const char* velmora_stage_message() { return velmora::kStageFailureMessage; }

// Runs the ticks due at this frame; 1 when the stage failed meanwhile.
EMSCRIPTEN_KEEPALIVE int velmora_frame(double nowMs) { return ThePage().Frame(nowMs) ? 0 : 1; }

// The band of rows to put from velmora_rgba(): top | bottom << 16, 0 for none.
EMSCRIPTEN_KEEPALIVE int velmora_present() { return velmora::Packed(ThePage().Present()); }

EMSCRIPTEN_KEEPALIVE uint8_t* velmora_rgba() { return ThePage().rgba(); }

// A browser key event; returns 1 when the page should keep it from the
// browser, plus 2 when it asks for the fullscreen toggle.
EMSCRIPTEN_KEEPALIVE int velmora_key(int down, const char* key, const char* code, int alt, int control,
                                     int meta) {
  const velmora::DomKeyUse use = velmora::UseOfDomKey(key, code, down == 0, alt != 0, control != 0, meta != 0);
  if (use.virtualKey != velmora::kNoDomKey) ThePage().Key(use.virtualKey, down != 0);
  return (use.suppress ? 1 : 0) | (use.fullscreen && down != 0 ? 2 : 0);
}

// An on-screen button, standing for the key with this code.
EMSCRIPTEN_KEEPALIVE void velmora_virtual_key(int down, int virtualKey) {
  ThePage().Key(static_cast<uint32_t>(virtualKey), down != 0);
}

// The pads as they are at this frame; returns 1 while the game is paused.
EMSCRIPTEN_KEEPALIVE int velmora_pad(uint32_t buttons, double stickX, double stickY, double nowMs) {
  ThePage().Pad(buttons, stickX, stickY, nowMs);
  return ThePage().paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void velmora_visible(int visible, double nowMs) {
  ThePage().Visible(visible != 0, nowMs);
}

// Writes out the recording so far, before the page reads the file.
EMSCRIPTEN_KEEPALIVE void velmora_flush_recording() { ThePage().FlushRecording(); }

// The live game's state line; empty before it starts.
EMSCRIPTEN_KEEPALIVE const char* velmora_state() { return ThePage().State(); }

// Starts the script at `path` in the page's file system on a canvas of its
// own; its state lines go to the console, its messages call it `name` (the
// address it was fetched from). Returns -1 while it runs on
// (velmora_replay_run), or the exit code of a script that cannot run.
EMSCRIPTEN_KEEPALIVE int velmora_replay_start(const char* path, const char* name) {
  return velmora::TheReplay().Start(path, name);
}

// Plays the script on for about `sliceMs`: -1 while it goes on, then its
// exit code. Its frame so far is then ready for velmora_replay_present.
EMSCRIPTEN_KEEPALIVE int velmora_replay_run(double sliceMs) { return velmora::TheReplay().Run(sliceMs); }

// As velmora_present, for the replay's canvas.
EMSCRIPTEN_KEEPALIVE int velmora_replay_present() {
  return velmora::Packed(velmora::TheReplay().Present(ThePage().rgbaBuffer()));
}

}  // extern "C"
