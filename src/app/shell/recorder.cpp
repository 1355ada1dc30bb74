#include "app/shell/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/shell/keys.h"
#include "app/shell/printable.h"
#include "app/shell/record_file.h"

namespace velmora {
namespace {

constexpr char kHeader[] = "# a Velmora session, recorded with --record; replay it with --replay\n";

using record_file::Opening;

// Writes all of `text`; on failure returns the error, with `written` the
// bytes that made it.
int WriteAll(int fd, const std::string& text, size_t& written) {
  written = 0;
  while (written < text.size()) {
    errno = 0;
    const int got = record_file::WriteSome(fd, text.data() + written, text.size() - written);
    if (got > 0) {
      written += static_cast<size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return got < 0 && errno != 0 ? errno : ENOSPC;  // a write of nothing: no room
    }
  }
  return 0;
}

std::string Reason(const std::string& path, int error) {
  return Printable(path, kShownPathBytes) + ": " + std::strerror(error);
}

}  // namespace

Recorder::~Recorder() {
  Flush();
  if (fd_ >= 0) record_file::Close(fd_);
}

bool Recorder::Open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "the file name is empty";
    return false;
  }
  path_ = path;
  errno = 0;
  fd_ = record_file::Open(path, Opening::kExisting);
  if (fd_ < 0 && errno == ENOENT) {
    // Not there yet: it must be possible to make it, but it is made only
    // when the session starts.
    const int probe = record_file::Open(path, Opening::kNew);
    if (probe < 0) {
      error = Reason(path, errno != 0 ? errno : EIO);
      return false;
    }
    record_file::Close(probe);
    record_file::Remove(path);
    createAtStart_ = true;
    state_ = State::kReady;
    return true;
  }
  if (fd_ < 0) {
    error = Reason(path, errno != 0 ? errno : EIO);
    return false;
  }
  seekable_ = record_file::IsRegular(fd_);
  state_ = State::kReady;
  if (seekable_) return true;
  // A pipe or a device has nothing to keep: start the script now, which
  // also finds a device that takes nothing.
  size_t written = 0;
  const int failed = WriteAll(fd_, kHeader, written);
  if (failed != 0) {
    error = Reason(path, failed);
    record_file::Close(fd_);
    fd_ = -1;
    state_ = State::kOff;
    return false;
  }
  state_ = State::kWriting;
  position_ = pendingAt_ = static_cast<int64_t>(written);
  return true;
}

bool Recorder::Begin() {
  if (state_ == State::kWriting) return true;
  if (state_ != State::kReady) return false;
  state_ = State::kWriting;
  errno = 0;
  if (createAtStart_) {
    fd_ = record_file::Open(path_, Opening::kEmptied);
    if (fd_ < 0) {
      Stop(errno != 0 ? errno : EIO, 0);
      return false;
    }
    seekable_ = record_file::IsRegular(fd_);
  } else if (!record_file::CutAt(fd_, 0)) {
    Stop(errno != 0 ? errno : EIO, 0);
    return false;
  }
  pending_.reserve(4096);
  pending_ = kHeader;
  return true;
}

void Recorder::Clock(int64_t seconds) {
  if (!recording() || (clockWritten_ && seconds == lastClock_)) return;
  clockWritten_ = true;
  lastClock_ = seconds;
  Line("clock " + std::to_string(seconds));
}

void Recorder::Tick() { Count(Run::kTick); }
void Recorder::Timer() { Count(Run::kTimer); }
void Recorder::Paint() { Count(Run::kPaint); }

void Recorder::KeyDown(uint32_t code) {
  Line("down " + KeyName(code));
  Flush();
}

void Recorder::KeyUp(uint32_t code) {
  Line("up " + KeyName(code));
  Flush();
}

void Recorder::Restart() {
  Line("restart");
  Flush();
}

void Recorder::Count(Run run) {
  if (!Begin()) return;
  if (run == run_) {
    ++runLength_;
  } else {
    EndRun();
    run_ = run;
    runLength_ = 1;
  }
  if (++unwritten_ >= kEventsPerFlush) Flush();
}

void Recorder::Line(const std::string& text) {
  if (!Begin()) return;
  EndRun();
  pending_ += text;
  pending_ += '\n';
}

void Recorder::AppendRunLine(std::string& text) const {
  const char* verb = run_ == Run::kTick ? "tick " : run_ == Run::kTimer ? "timer " : "paint ";
  char count[24];
  std::snprintf(count, sizeof count, "%lld\n", static_cast<long long>(runLength_));
  text += verb;
  text += count;
}

void Recorder::EndRun() {
  if (run_ == Run::kNone) return;
  AppendRunLine(pending_);
  run_ = Run::kNone;
}

void Recorder::Flush() {
  if (state_ != State::kWriting) return;
  const size_t lines = pending_.size();
  if (run_ != Run::kNone) AppendRunLine(pending_);
  unwritten_ = 0;
  if (pending_.empty()) return;
  errno = 0;
  if (position_ != pendingAt_) {
    if (record_file::SeekTo(fd_, pendingAt_) != pendingAt_) {
      pending_.resize(lines);
      Stop(errno != 0 ? errno : EIO, 0);
      return;
    }
    position_ = pendingAt_;
  }
  size_t written = 0;
  const int failed = WriteAll(fd_, pending_, written);
  position_ += static_cast<int64_t>(written);
  if (failed != 0) {
    Stop(failed, written);
    return;
  }
  if (run_ != Run::kNone && seekable_) {
    // The run's line is the file's last: the next write puts the longer
    // count over it.
    pendingAt_ += static_cast<int64_t>(lines);
  } else {
    pendingAt_ += static_cast<int64_t>(pending_.size());
    run_ = Run::kNone;  // a stream gets the rest of the run as a line of its own
  }
  pending_.clear();
}

void Recorder::Stop(int error, size_t written) {
  // What the failed write left may end in a cut line, or in a line whose
  // digits were only partly overwritten: keep the whole lines before it.
  bool whole = written == 0 || pending_[written - 1] == '\n';
  if (seekable_ && fd_ >= 0) {
    const size_t lastBreak = written == 0 ? std::string::npos : pending_.rfind('\n', written - 1);
    const size_t keep = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    whole = record_file::CutAt(fd_, pendingAt_ + static_cast<int64_t>(keep));
  }
  std::fprintf(stderr, "velmora: the recording to %s stopped: %s%s; the game plays on\n",
               Printable(path_, kShownPathBytes).c_str(), std::strerror(error),
               whole ? "" : " (its last line is cut)");
  if (fd_ >= 0) record_file::Close(fd_);
  fd_ = -1;
  pending_.clear();
  run_ = Run::kNone;
  state_ = State::kStopped;
}

}  // namespace velmora
