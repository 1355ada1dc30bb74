#include "app/shell/recorder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/shell/keys.h"
#include "app/shell/script.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// A script as the events it replays, one a line: `tick 3` becomes three
// `tick` lines, so two scripts that replay alike compare equal however
// their runs are split.
std::vector<std::string> Events(const std::string& text) {
  Script commands;
  std::string error;
  EXPECT_TRUE(ParseScript("recording", text, commands, error)) << error;
  std::vector<std::string> events;
  for (const ScriptCommand& command : commands) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
      case Kind::kTick:
      case Kind::kTimer:
      case Kind::kPaint:
        // As the session lists them: the verb, cut to five bytes.
        for (int64_t i = 0; i < commands.Count(command); ++i) {
          events.push_back(command.kind == Kind::kTick ? "tick " : command.kind == Kind::kTimer ? "timer" : "paint");
        }
        break;
      case Kind::kDown:
      case Kind::kUp:
        events.push_back((command.kind == Kind::kDown ? "down " : "up ") + KeyName(command.key));
        break;
      case Kind::kClock:
        events.push_back("clock " + std::to_string(commands.Count(command)));
        break;
      default:
        events.push_back("other");
    }
  }
  return events;
}

// A made-up session: mostly ticks, the second changing now and then, runs of
// hidden ticks and extra paints, keys pressed and released.
struct Session {
  std::vector<std::function<void(Recorder&)>> steps;
  std::vector<std::string> events;  // what each step should replay as ("" for none)

  explicit Session(int length, int64_t firstSecond = 100) {
    uint32_t seed = 7;
    auto next = [&seed](uint32_t below) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % below;
    };
    int64_t second = firstSecond;
    bool clockSaid = false;
    for (int i = 0; i < length; ++i) {
      const uint32_t what = next(40);
      if (what < 30 || what >= 36) {
        const bool newSecond = !clockSaid || next(60) == 0;
        if (newSecond && clockSaid) ++second;
        steps.push_back([second](Recorder& r) { r.Clock(second); });
        events.push_back(newSecond ? "clock " + std::to_string(second) : "");
        clockSaid = true;
        const bool hidden = what >= 38;
        steps.push_back([hidden](Recorder& r) { hidden ? r.Timer() : r.Tick(); });
        events.push_back(hidden ? "timer" : "tick ");
      } else if (what < 32) {
        steps.push_back([](Recorder& r) { r.Paint(); });
        events.push_back("paint");
      } else {
        const uint32_t code = "%&'(ZXC "[next(8)];
        const bool down = what < 35;
        steps.push_back([code, down](Recorder& r) { down ? r.KeyDown(code) : r.KeyUp(code); });
        events.push_back(std::string(down ? "down " : "up ") + KeyName(code));
      }
    }
  }

  std::vector<std::string> EventsOfFirst(size_t stepCount) const {
    std::vector<std::string> result;
    for (size_t i = 0; i < stepCount; ++i) {
      if (!events[i].empty()) result.push_back(events[i]);
    }
    return result;
  }
};

// `got` is the start of `sent`, lacking no key event and fewer ticks and
// paints than make one write.
void ExpectCaughtUp(const std::vector<std::string>& got, const std::vector<std::string>& sent,
                    size_t step) {
  ASSERT_LE(got.size(), sent.size()) << "after step " << step;
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], sent[i]) << "event " << i << ", step " << step;
  int counted = 0;
  for (size_t i = got.size(); i < sent.size(); ++i) {
    ASSERT_TRUE(sent[i].rfind("down", 0) != 0 && sent[i].rfind("up", 0) != 0)
        << "the key event " << sent[i] << " was not written at once (step " << step << ")";
    if (sent[i].rfind("clock", 0) != 0) ++counted;
  }
  ASSERT_LT(counted, Recorder::kEventsPerFlush) << "after step " << step;
}

TEST(RecorderTest, CoalescesRunsInARegularFile) {
  const std::string path = testing::ScratchDir() + "/session.txt";
  {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    for (int i = 0; i < 40; ++i) {
      recorder.Clock(100);
      recorder.Tick();
    }
    recorder.KeyDown(90);
    recorder.KeyUp(37);
    recorder.Clock(101);
    recorder.Timer();
    recorder.Clock(101);
    recorder.Timer();
    recorder.Paint();
    recorder.Clock(101);
    recorder.Tick();
  }
  const std::string text = Contents(path);
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "clock 100\ntick 40\ndown Z\nup LEFT\nclock 101\ntimer 2\npaint 1\ntick 1\n");
}

// A clock before 1970 is written as it was read, and a script reads it back.
TEST(RecorderTest, AClockBefore1970IsWrittenAndReadBack) {
  const std::string path = testing::ScratchDir() + "/before-1970.txt";
  {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    recorder.Clock(-86400);
    recorder.Tick();
  }
  const std::string text = Contents(path);
  EXPECT_EQ(text.substr(text.find('\n') + 1), "clock -86400\ntick 1\n");
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(path, text, script, error)) << error;
  EXPECT_EQ(script.Count(script[0]), -86400);
}

// The same session into a regular file and into a pipe: what has arrived is
// a valid script after every step, lacking at most a quarter second of ticks
// and never a key event, and the whole replays as the session went.
TEST(RecorderTest, EveryOutputHoldsTheSessionSoFar) {
  const Session session(3000);
  const std::vector<std::string> sent = session.EventsOfFirst(session.steps.size());
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "regular file");
    int ends[2] = {-1, -1};
    std::string path = testing::ScratchDir() + "/session.txt";
    if (pipe) {
      ASSERT_EQ(::pipe(ends), 0);
      ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
      ASSERT_EQ(fcntl(ends[0], F_SETPIPE_SZ, 1 << 20) > 0, true);
      path = "/dev/fd/" + std::to_string(ends[1]);
    }
    std::string arrived;
    auto read = [&]() {
      if (!pipe) return Contents(path);
      char buffer[4096];
      ssize_t got;
      while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0) arrived.append(buffer, static_cast<size_t>(got));
      return arrived;
    };
    {
      Recorder recorder;
      std::string error;
      ASSERT_TRUE(recorder.Open(path, error)) << error;
      if (pipe) close(ends[1]);
      for (size_t i = 0; i < session.steps.size(); ++i) {
        session.steps[i](recorder);
        // Checking every step would be quadratic; the odd ones near every
        // write are what matter.
        if (i % 7 == 0 || i + 1 == session.steps.size()) {
          ExpectCaughtUp(Events(read()), session.EventsOfFirst(i + 1), i);
          if (HasFatalFailure()) return;
        }
      }
    }
    const std::string text = read();
    EXPECT_EQ(Events(text), sent);
    if (pipe) close(ends[0]);
  }
}

TEST(RecorderTest, AnExistingFileIsKeptUntilTheFirstEvent) {
  const std::string path = testing::WriteScratchFile("old.txt", "tick 5\nstate\n");
  const std::string fresh = testing::ScratchDir() + "/new.txt";
  {
    Recorder recorder;
    Recorder second;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    ASSERT_TRUE(second.Open(fresh, error)) << error;
    EXPECT_TRUE(recorder.recording());
  }
  EXPECT_EQ(Contents(path), "tick 5\nstate\n");
  EXPECT_FALSE(Exists(fresh)) << "a session that never started made its file";

  {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    recorder.Clock(3);
    recorder.Tick();
  }
  EXPECT_EQ(Events(Contents(path)), (std::vector<std::string>{"clock 3", "tick "}));
}

TEST(RecorderTest, AnUnwritablePathIsRefusedWithItsReason) {
  const std::string dir = testing::ScratchDir();
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir + "/no/such/dir/rec.txt", "No such file or directory"},
      {dir, "Is a directory"},
      {"", "the file name is empty"},
      {"/dev/full", "No space left on device"},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(recorder.recording());
  }
}

// A filesystem of one page, mounted for the test: what a full disk does
// to the recording, on a real one. Needs root; skipped elsewhere.
class TinyDisk {
 public:
  TinyDisk() : dir_(testing::ScratchDir() + "/tiny") {
    mkdir(dir_.c_str(), 0755);
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4k") == 0;
  }
  ~TinyDisk() {
    if (mounted_) umount(dir_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  bool mounted_ = false;
};

TEST(RecorderTest, AFullDiskCutsBackToTheLastWholeLineAndSaysSoOnce) {
  TinyDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  // Long clock values, so that a cut line could still read as a valid one.
  const Session session(4000, 1797608575);
  const std::string path = disk.dir() + "/session.txt";
  size_t stoppedAt = 0;
  ::testing::internal::CaptureStderr();
  {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    for (size_t i = 0; i < session.steps.size(); ++i) {
      session.steps[i](recorder);
      if (!recorder.recording() && stoppedAt == 0) stoppedAt = i + 1;
    }
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(stoppedAt, 0u) << "the recording never filled the disk";
  EXPECT_EQ(said, "velmora: the recording to " + path +
                      " stopped: No space left on device; the game plays on\n");
  const std::string text = Contents(path);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_GT(text.size(), 3000u) << "the disk was not used up";
  const std::vector<std::string> got = Events(text);
  const std::vector<std::string> sent = session.EventsOfFirst(stoppedAt);
  ASSERT_LE(got.size(), sent.size());
  EXPECT_EQ(got, std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(got.size())));
}

}  // namespace
}  // namespace velmora
