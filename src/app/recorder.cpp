/*
 * Writes the events of a session to a script file as text, one command a line. Count handles the
 * events that can repeat and Line the rest; both end in Finish, which flushes and, on a write
 * error, closes the file. A null file_ means not recording, and the event methods then write
 * nothing.
 */
#include "app/recorder.h"

#include <cerrno>
#include <cstring>

#include "app/script.h"
#include "base/open_file.h"

namespace velmora {

Recorder::~Recorder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, std::string& error) {
  errno = 0;
  file_ = OpenFile(path, "wb");
  if (file_ == nullptr) {
    error = path + ": " + std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  path_ = path;
  Line("# a Velmora session, recorded with --record; replay it with --replay");
  return recording();
}

void Recorder::Clock(int64_t seconds) {
  // An unchanged second writes nothing and so leaves the current run open, which lets ticks of one
  // second share a line. clockWritten_ lets a first clock of 0 through, since lastClock_ also
  // starts at 0.
  if (file_ == nullptr || (clockWritten_ && seconds == lastClock_)) return;
  clockWritten_ = true;
  lastClock_ = seconds;
  Line("clock " + std::to_string(seconds));
}

void Recorder::Tick() { Count(Run::kTick); }
void Recorder::Timer() { Count(Run::kTimer); }
void Recorder::Paint() { Count(Run::kPaint); }
void Recorder::KeyDown(uint32_t code) { Line("down " + KeyName(code)); }
void Recorder::KeyUp(uint32_t code) { Line("up " + KeyName(code)); }

void Recorder::Count(Run run) {
  if (file_ == nullptr) return;
  // The count only grows, so the new text is never shorter than the one it covers: "tick 10"
  // replaces "tick 9" with nothing left over.
  if (run == run_) {
    // The run's line is the file's last: rewrite it with the longer count.
    std::fseek(file_, runStart_, SEEK_SET);
    ++runLength_;
  } else {
    run_ = run;
    runLength_ = 1;
    runStart_ = std::ftell(file_);
  }
  const char* verb = run == Run::kTick ? "tick " : run == Run::kTimer ? "timer " : "paint ";
  std::string text = verb + std::to_string(runLength_) + "\n";
  std::fwrite(text.data(), 1, text.size(), file_);
  Finish();
}

void Recorder::Line(const std::string& text) {
  if (file_ == nullptr) return;
  // Ends the run: its line is about to stop being the last, so the next tick must start a new one.
  run_ = Run::kNone;
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fputc('\n', file_);
  Finish();
}

void Recorder::Finish() {
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
    std::fprintf(stderr, "velmora: recording to %s stopped: %s\n", path_.c_str(),
                 std::strerror(errno != 0 ? errno : EIO));
    std::fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace velmora
