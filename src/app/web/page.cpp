// The browser program's side of the page: the session (the game and its
// recording), the canvas and the input live here, and the page's script
// (index.html) calls in on each animation frame and each input event.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/game_sound.h"
#include "app/shell/loaded_sound.h"
#include "app/shell/mixer.h"
#include "app/shell/pause_state.h"
#include "app/shell/play_again.h"
#include "app/shell/replay.h"
#include "app/shell/script_file.h"
#include "app/shell/script_runner.h"
#include "app/shell/session.h"
#include "app/shell/shell_keys.h"
#include "app/shell/sheet_loading.h"
#include "app/shell/sound_bank.h"
#include "app/shell/stage_failure.h"
#include "app/shell/tick_schedule.h"
#include "app/shell/viewer.h"
#include "app/web/dom_keys.h"
#include "app/web/gamepad.h"
#include "app/web/rgba_rows.h"
#include "game/game.h"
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

// A URL's or a path's folders end at a slash.
constexpr char kPathSeparators[] = "/";

// The most samples the page asks for at once.
constexpr int kMostSoundFrames = 4096;

class Page : public PadKeys::Sink {
 public:
  // False when the stage cannot be read: then nothing else runs.
  bool Start(double nowMs) {
    std::string error;
    if (!session_.Record(kRecordingPath, error)) {
      std::fprintf(stderr, "velmora: cannot record the session: %s\n", error.c_str());
    }
    if (session_.Start() == Session::Result::kStageUnreadable) return Stop();
    ticks_.Start(TickSchedule::AtMilliseconds(nowMs));
    LoadSheetsSayingWhy(canvas_, "");
    return Shown(session_.Paint(canvas_));
  }

  // The ticks due at this animation frame, each with its paint. False once
  // the stage has failed.
  bool Frame(double nowMs) {
    if (!running_) return false;
    const int due = ticks_.TakeDue(TickSchedule::AtMilliseconds(nowMs));
    for (int i = 0; i < due && running_; ++i) {
      Shown(session_.Tick(canvas_, true));
      NoteScene();
      if (sound_) sound_->sound().Heard(session_.game());
    }
    Schedule(nowMs);
    return running_;
  }

  // A hidden page runs no ticks, nor a paused one, nor one whose picture
  // shows a script being watched; back, the ticks start one period later
  // instead of catching up. A page that is hidden, or whose window loses
  // the focus, pauses itself as the desktop's window does, until the
  // player is back and presses something. Releases reach the game all the
  // while, so a key let go meanwhile is let go in the game too.
  void Visible(bool visible, double nowMs) {
    visible_ = visible;
    if (visible) {
      pause_.WindowBack();
    } else {
      pause_.WindowLeft();
    }
    Schedule(nowMs);
  }
  void WindowFocus(bool focused, double nowMs) {
    if (focused) {
      pause_.WindowBack();
    } else {
      pause_.WindowLeft();
    }
    Schedule(nowMs);
  }
  void Watching(bool watching, double nowMs) {
    watching_ = watching;
    Schedule(nowMs);
  }
  // A click on the picture: the player is back.
  void Click(double nowMs) {
    pause_.WindowBack();
    pause_.Press();
    Schedule(nowMs);
  }
  bool paused() const { return pause_.paused(); }
  int gamesStarted() const { return gamesStarted_; }

  // A key of the keyboard, with the modifiers held. The shell's pause and
  // mute keys (shell_keys.h; its fullscreen is the page script's) and a
  // press that ends the pause the page made by itself are the shell's:
  // neither they, their repeats nor their releases reach the game.
  void Key(uint32_t virtualKey, bool down, bool repeat, bool alt, bool control, double nowMs) {
    if (!running_ || virtualKey >= taken_.size()) return;
    if (taken_[virtualKey]) {
      if (!down) taken_[virtualKey] = false;
      return;
    }
    const ShellKey shellKey = ShellKeyOf(virtualKey, alt, control);
    if (shellKey == ShellKey::kPause) {
      if (down) {
        taken_[virtualKey] = true;
        TogglePause(nowMs);
      }
      return;
    }
    // M pressed with Control was the game's, and so is its release, which
    // may come after Control's.
    if (down && shellKey == ShellKey::kMute) {
      taken_[virtualKey] = true;
      SetMuted(!muted_);
      return;
    }
    if (down && !repeat) {
      pause_.WindowBack();
      if (pause_.Press()) {
        taken_[virtualKey] = true;
        Schedule(nowMs);
        return;
      }
      if (KeyStartsNewGame(session_.game().scene, virtualKey, alt, control)) {
        taken_[virtualKey] = true;
        PlayAgain(nowMs);
        return;
      }
    }
    GameKey(virtualKey, down);
  }
  // An on-screen button, standing for a key: Start stands for Space.
  void VirtualKey(uint32_t virtualKey, bool down, double nowMs) {
    if (down && pause_.Press()) return;
    if (down && KeyStartsNewGame(session_.game().scene, virtualKey, false, false)) {
      PlayAgain(nowMs);
      return;
    }
    GameKey(virtualKey, down);
  }
  void PadKey(uint32_t virtualKey, bool down) override {
    if (down && pause_.Press()) return;
    if (down && PadStartsNewGame(session_.game().scene, virtualKey)) {
      PlayAgain(padNowMs_);
      return;
    }
    GameKey(virtualKey, down);
  }
  void PadPause() override { pause_.Toggle(); }
  void Pad(uint32_t buttons, double x, double y, double nowMs) {
    padNowMs_ = nowMs;
    pad_.Update(buttons, x, y, *this);
    Schedule(nowMs);
  }

  // The sound, once the page has its files (they are fetched on the
  // player's first press, as a browser starts sound only then). Volumes
  // 0..10.
  void LoadSound(int volume) {
    if (sound_) return;
    SoundSettings settings;
    settings.effectsVolume = volume;
    settings.musicVolume = volume;
    settings.muted = muted_;
    sound_ = std::make_unique<LoadedSound>("", settings);
    samples_.assign(kMostSoundFrames, 0);
    ApplySoundPause();
  }
  void SetVolume(int volume) {
    if (!sound_) return;
    sound_->mixer().SetEffectsVolume(volume);
    sound_->mixer().SetMusicVolume(volume);
  }
  void SetMuted(bool muted) {
    muted_ = muted;
    if (sound_) sound_->mixer().SetMuted(muted);
  }
  bool muted() const { return muted_; }
  // The next `frames` samples (at most kMostSoundFrames); none before the
  // sound is loaded.
  const int16_t* RenderSound(int frames) {
    if (!sound_) return nullptr;
    sound_->mixer().Render(samples_.data(), std::min(frames, kMostSoundFrames));
    return samples_.data();
  }

  // The pixels the game drew since the last call, converted for the page.
  RowBand Present() { return Converted(canvas_, shownOnce_, rgba_); }
  // The whole frame again: the picture showed something else meanwhile.
  RowBand PresentWhole() {
    shownOnce_ = false;
    return Present();
  }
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
  // While paused no press reaches the game, as on the desktop; a release
  // still does, so that nothing is left held.
  void GameKey(uint32_t virtualKey, bool down) {
    if (!running_ || (down && pause_.paused())) return;
    if (down) {
      session_.KeyDown(virtualKey);
    } else {
      session_.KeyUp(virtualKey);
    }
    NoteScene();
  }
  // Space on the title begins a game at once, in the key's handler.
  void NoteScene() {
    const int32_t scene = session_.game().scene;
    if (scene_ == SCENE_TITLE && scene == SCENE_READY) ++gamesStarted_;
    scene_ = scene;
  }
  // A new game, as the page starts one: the session's restart (recorded as
  // `restart`) with its first frame, then the ticks afresh. It is a game
  // begun, as Space on the title is: the last visit's recording is no
  // longer the one to save.
  void PlayAgain(double nowMs) {
    if (!running_) return;
    if (!Shown(session_.Restart(canvas_))) return;
    ++gamesStarted_;
    scene_ = session_.game().scene;
    ticks_.Stop();
    Schedule(nowMs);
  }
  void TogglePause(double nowMs) {
    pause_.Toggle();
    // A pause may last long: the recording is whole up to it.
    if (pause_.paused()) session_.Flush();
    Schedule(nowMs);
  }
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
    if (!running_ || !visible_ || watching_ || pause_.paused()) {
      ticks_.Stop();
    } else if (!ticks_.running()) {
      ticks_.Start(TickSchedule::AtMilliseconds(nowMs));
    }
    ApplySoundPause();
  }
  // The sound stops where it is with the game, and while a script is watched.
  void ApplySoundPause() {
    if (sound_) sound_->sound().SetPaused(!running_ || !visible_ || watching_ || pause_.paused());
  }
  bool Shown(Session::Result result) {
    started_ = true;
    if (result == Session::Result::kStageUnreadable) return Stop();
    running_ = true;
    return true;
  }

  Session session_{Session::Clock::kWall};
  SoftwareCanvas canvas_;
  TickSchedule ticks_;
  PadKeys pad_;
  PauseState pause_{true};
  std::array<bool, 256> taken_{};  // keys whose press the shell took
  std::unique_ptr<LoadedSound> sound_;
  std::vector<int16_t> samples_;
  bool muted_ = false;
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(kScreenWidth * kScreenHeight * 4, 0);
  bool started_ = false;
  bool running_ = false;
  bool visible_ = true;
  bool watching_ = false;
  bool shownOnce_ = false;  // the canvas holds a whole frame
  int gamesStarted_ = 0;    // times a game began, from the title or played again
  double padNowMs_ = 0;     // the time of the pads' frame being read
  int32_t scene_ = SCENE_OPENING;  // as the last event left it
  std::string text_;
};

Page& ThePage() {
  static Page page;
  return page;
}

// A script played in the page, drawing as it goes: watched at the game's
// speed with the desktop viewer's keys (each 17 ms slot plays the ticks the
// viewer gives it), or run flat out, each animation frame running the
// script for a slice of time and showing where it got to.
class PageReplay {
 public:
  static constexpr int kRunning = -1;
  static constexpr int kQuit = -2;  // the viewer's Escape: the page ends the watch

  // kRunning, or the exit code of a script that fails its checks. The
  // messages call the script `name`: where the page got it from.
  int Start(const char* path, const char* name, double nowMs) {
    runner_ = std::make_unique<ScriptRunner>();
    viewer_ = Viewer();
    progress_ = WatchProgress();
    progress_.scriptName = FileNameOf(name, kPathSeparators);
    exitCode_ = kRunning;
    if (!LoadScriptAndStart(*runner_, path, "", name)) return Finish(runner_->exitCode());
    progress_.totalTicks = runner_->totalTicks();
    if (!runner_->FirstPaint(LoadSheetsSayingWhy(canvas_, ""))) return Finish(ReportRunFailure(*runner_));
    shownOnce_ = false;
    ticks_.Start(TickSchedule::AtMilliseconds(nowMs));
    return kRunning;
  }

  // Plays for about `sliceMs`; kRunning, or the exit code at the end.
  int Run(double sliceMs) {
    if (!runner_) return exitCode_ >= 0 ? exitCode_ : kExitScriptError;
    const double until = emscripten_get_now() + sliceMs;
    for (int step = 1;; ++step) {
      if (const int code = Played(runner_->Step()); code != kRunning) return code;
      if (step % 64 == 0 && emscripten_get_now() >= until) return kRunning;
    }
  }

  // The slots due at this animation frame, each playing the ticks the
  // viewer gives it, and the paints and instant commands on the way.
  int Watch(double nowMs) {
    if (!runner_) return exitCode_ >= 0 ? exitCode_ : kExitScriptError;
    if (viewer_.quit()) return kQuit;
    for (int slots = ticks_.TakeDue(TickSchedule::AtMilliseconds(nowMs)); slots > 0; --slots) {
      for (int32_t ticks = viewer_.TicksForSlot(); ticks > 0;) {
        const ScriptRunner::Event event = runner_->Step();
        if (event == ScriptRunner::Event::kTick || event == ScriptRunner::Event::kTimer) --ticks;
        if (const int code = Played(event); code != kRunning) return code;
      }
    }
    progress_.tick = runner_->ticksRun();
    return kRunning;
  }

  void Key(uint32_t virtualKey, bool down, bool repeat) {
    if (down) {
      viewer_.KeyDown(virtualKey, repeat);
    } else {
      viewer_.KeyUp(virtualKey);
    }
  }
  void FocusLost() { viewer_.FocusLost(); }
  // The page's fast-forward button, as Right held.
  void Fast(bool on) {
    if (on) {
      viewer_.KeyDown(key::kRight, false);
    } else {
      viewer_.KeyUp(key::kRight);
    }
  }
  // The watch ends before the script does: the exit code is the one so far.
  void Stop() {
    if (runner_) Finish(runner_->exitCode());
  }

  RowBand Present(std::vector<uint8_t>& rgba) { return Converted(canvas_, shownOnce_, rgba); }

  int64_t tick() const { return runner_ ? runner_->ticksRun() : progress_.tick; }
  int64_t totalTicks() const { return progress_.totalTicks; }
  bool paused() const { return viewer_.paused(); }
  int exitCode() const { return exitCode_; }
  const char* Title() {
    progress_.tick = tick();
    progress_.paused = viewer_.paused();
    title_ = WatchTitle(progress_);
    return title_.c_str();
  }

 private:
  int Played(ScriptRunner::Event event) {
    switch (event) {
      case ScriptRunner::Event::kEnd:
        std::fflush(stdout);
        return Finish(0);
      case ScriptRunner::Event::kFailed: {
        const int code = ReportRunFailure(*runner_);
        // The stage gone is said on the page, not in the title.
        if (!runner_->stageUnreadable()) progress_.failure = runner_->failureInFile();
        return Finish(code);
      }
      default:
        return kRunning;
    }
  }
  int Finish(int code) {
    if (runner_) progress_.tick = runner_->ticksRun();
    progress_.ended = true;
    runner_.reset();
    exitCode_ = code;
    return code;
  }

  std::unique_ptr<ScriptRunner> runner_;
  SoftwareCanvas canvas_;
  Viewer viewer_;
  TickSchedule ticks_;
  WatchProgress progress_;
  std::string title_;
  int exitCode_ = kRunning;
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
// The game's whole frame, after the picture showed a watched script.
EMSCRIPTEN_KEEPALIVE int velmora_present_whole() { return velmora::Packed(ThePage().PresentWhole()); }

EMSCRIPTEN_KEEPALIVE uint8_t* velmora_rgba() { return ThePage().rgba(); }

// A browser key event, for the game or (`watching`) for the viewer of the
// watched script; returns 1 when the page should keep it from the browser,
// plus 2 when it asks for the fullscreen toggle.
EMSCRIPTEN_KEEPALIVE int velmora_key(int down, const char* key, const char* code, int alt, int control,
                                     int meta, int repeat, int watching) {
  const velmora::DomKeyUse use = velmora::UseOfDomKey(key, code, down == 0, alt != 0, control != 0, meta != 0);
  if (use.virtualKey != velmora::key::kNone) {
    if (watching != 0) {
      velmora::TheReplay().Key(use.virtualKey, down != 0, repeat != 0);
    } else {
      ThePage().Key(use.virtualKey, down != 0, repeat != 0, alt != 0, control != 0, emscripten_get_now());
    }
  }
  return (use.suppress ? 1 : 0) | (use.fullscreen && down != 0 ? 2 : 0);
}

// An on-screen button, standing for the key with this code.
EMSCRIPTEN_KEEPALIVE void velmora_virtual_key(int down, int virtualKey) {
  ThePage().VirtualKey(static_cast<uint32_t>(virtualKey), down != 0, emscripten_get_now());
}

// The pads as they are at this frame.
EMSCRIPTEN_KEEPALIVE void velmora_pad(uint32_t buttons, double stickX, double stickY, double nowMs) {
  ThePage().Pad(buttons, stickX, stickY, nowMs);
}

// 1 while the game is paused: the page shows the pause mark.
EMSCRIPTEN_KEEPALIVE int velmora_paused() { return ThePage().paused() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void velmora_visible(int visible, double nowMs) {
  ThePage().Visible(visible != 0, nowMs);
}

// The page's window gained (1) or lost (0) the focus.
EMSCRIPTEN_KEEPALIVE void velmora_window(int focused, double nowMs) {
  ThePage().WindowFocus(focused != 0, nowMs);
  if (focused == 0) velmora::TheReplay().FocusLost();
}

// A click on the picture.
EMSCRIPTEN_KEEPALIVE void velmora_click() { ThePage().Click(emscripten_get_now()); }

// The picture shows a watched script (1) or the game again (0).
EMSCRIPTEN_KEEPALIVE void velmora_watching(int watching, double nowMs) {
  ThePage().Watching(watching != 0, nowMs);
}

// How many times a game has begun, from the title or played again.
EMSCRIPTEN_KEEPALIVE int velmora_games_started() { return ThePage().gamesStarted(); }

// The sounds, by number: their names ("start", "title_theme", ...), to be
// fetched into sound/NAME.wav before velmora_sound_load.
EMSCRIPTEN_KEEPALIVE int velmora_sound_count() { return velmora::kCueCount + velmora::kMusicCount - 1; }
EMSCRIPTEN_KEEPALIVE const char* velmora_sound_name(int index) {
  return index < velmora::kCueCount ? velmora::kCueSoundNames[index]
                                    : velmora::kMusicSoundNames[index - velmora::kCueCount + 1];
}
EMSCRIPTEN_KEEPALIVE void velmora_sound_load(int volume) { ThePage().LoadSound(volume); }
EMSCRIPTEN_KEEPALIVE void velmora_sound_volume(int volume) { ThePage().SetVolume(volume); }
EMSCRIPTEN_KEEPALIVE void velmora_sound_mute(int muted) { ThePage().SetMuted(muted != 0); }
EMSCRIPTEN_KEEPALIVE int velmora_sound_muted() { return ThePage().muted() ? 1 : 0; }
// The next `frames` samples, 16-bit mono at 24 000 a second; 0 before the
// sound is loaded.
EMSCRIPTEN_KEEPALIVE const int16_t* velmora_sound_render(int frames) { return ThePage().RenderSound(frames); }

// Writes out the recording so far, before the page reads the file.
EMSCRIPTEN_KEEPALIVE void velmora_flush_recording() { ThePage().FlushRecording(); }

// The live game's state line; empty before it starts.
EMSCRIPTEN_KEEPALIVE const char* velmora_state() { return ThePage().State(); }

// The most bytes a script may have: the page reads one more, no further.
EMSCRIPTEN_KEEPALIVE double velmora_script_cap() { return static_cast<double>(velmora::kMaxScriptBytes); }

// Starts the script at `path` in the page's file system on a canvas of its
// own; its state lines go to the console, its messages call it `name` (the
// address it was fetched from). Returns -1 while it runs on
// (velmora_watch_frame, velmora_replay_run), or the exit code of a script
// that cannot run.
EMSCRIPTEN_KEEPALIVE int velmora_replay_start(const char* path, const char* name, double nowMs) {
  return velmora::TheReplay().Start(path, name, nowMs);
}

// Plays the script on flat out for about `sliceMs`: -1 while it goes on,
// then its exit code. Its frame so far is then ready for
// velmora_replay_present.
EMSCRIPTEN_KEEPALIVE int velmora_replay_run(double sliceMs) { return velmora::TheReplay().Run(sliceMs); }

// Plays the slots due at this animation frame at the game's speed: -1
// while it goes on, -2 when the viewer's Escape ends the watch, else the
// script's exit code.
EMSCRIPTEN_KEEPALIVE int velmora_watch_frame(double nowMs) { return velmora::TheReplay().Watch(nowMs); }

// The page's fast-forward button: on (1) or off (0).
EMSCRIPTEN_KEEPALIVE void velmora_watch_fast(int on) { velmora::TheReplay().Fast(on != 0); }

EMSCRIPTEN_KEEPALIVE double velmora_watch_tick() { return static_cast<double>(velmora::TheReplay().tick()); }
EMSCRIPTEN_KEEPALIVE double velmora_watch_total() {
  return static_cast<double>(velmora::TheReplay().totalTicks());
}
EMSCRIPTEN_KEEPALIVE int velmora_watch_paused() { return velmora::TheReplay().paused() ? 1 : 0; }
// What the desktop viewer's title would say.
EMSCRIPTEN_KEEPALIVE const char* velmora_watch_title() { return velmora::TheReplay().Title(); }

// Ends the watch before its script does.
EMSCRIPTEN_KEEPALIVE void velmora_replay_stop() { velmora::TheReplay().Stop(); }
// The watched script's exit code once it has ended; -1 before.
EMSCRIPTEN_KEEPALIVE int velmora_replay_exit_code() { return velmora::TheReplay().exitCode(); }

// As velmora_present, for the replay's canvas.
EMSCRIPTEN_KEEPALIVE int velmora_replay_present() {
  return velmora::Packed(velmora::TheReplay().Present(ThePage().rgbaBuffer()));
}

}  // extern "C"
