/*
 * Feeds made-up pad readings to XInputPadKeys and compares the calls it makes, order included,
 * with a written list. The table covers buttons, stick and pause with a sink that takes no press
 * for itself; the tests after it cover a refused press and the naming of single bits. No pad or
 * XInput DLL is needed.
 */
#include "app/win32/xinput_pad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Writes down the keys a pad gives, one word a call.
class Keys : public XInputPadKeys::Sink {
 public:
  // The call is written down before the answer is given, so a refused press still shows in the
  // list. Releases are never refused.
  bool PadKey(uint32_t virtualKey, bool down) override {
    calls.push_back((down ? "down " : "up ") + std::to_string(virtualKey));
    return !(down && virtualKey == refused);
  }
  // At 0 no press in the table is refused, as none of its keys is 0.
  uint32_t refused = 0;  // a key whose presses the shell takes
  void PadPause() override { calls.push_back("pause"); }
  std::vector<std::string> calls;
};

struct Reading {
  uint16_t buttons;
  int16_t x, y;
};

struct Case {
  const char* what;
  std::vector<Reading> readings;
  std::vector<std::string> calls;  // Z 90, X 88, C 67, Space 32, arrows: left 37, up 38, right 39, down 40
};

// XInput's bits as its header defines them: A 0x1000, B 0x2000, X 0x4000,
// Y 0x8000, Start 0x10, Back 0x20, d-pad up 1, down 2, left 4, right 8.
const Case kCases[] = {
    {"A swings the sword", {{0x1000, 0, 0}, {0, 0, 0}}, {"down 90", "up 90"}},
    {"B throws", {{0x2000, 0, 0}, {0, 0, 0}}, {"down 88", "up 88"}},
    {"X throws too", {{0x4000, 0, 0}, {0, 0, 0}}, {"down 88", "up 88"}},
    {"Y drops a bomb", {{0x8000, 0, 0}, {0, 0, 0}}, {"down 67", "up 67"}},
    {"Start is Space", {{0x0010, 0, 0}, {0, 0, 0}}, {"down 32", "up 32"}},
    {"the d-pad walks", {{0x0001, 0, 0}, {0x0002, 0, 0}, {0x0004, 0, 0}, {0x0008, 0, 0}, {0, 0, 0}},
     {"down 38", "up 38", "down 40", "up 40", "down 37", "up 37", "down 39", "up 39"}},
    {"a held button gives one press", {{0x1000, 0, 0}, {0x1000, 0, 0}, {0x1000, 0, 0}}, {"down 90"}},
    {"two buttons at once, released one by one",
     {{0x1000 | 0x2000, 0, 0}, {0x2000, 0, 0}, {0, 0, 0}},
     {"down 90", "down 88", "up 90", "up 88"}},
    {"the stick inside the dead zone of 12000 is centred", {{0, -12000, 12000}, {0, 12000, -12000}}, {}},
    {"the stick just past it walks", {{0, -12001, 0}, {0, 0, 0}}, {"down 37", "up 37"}},
    {"up on the stick (positive in XInput) is up", {{0, 3000, 20000}, {0, 0, 0}}, {"down 38", "up 38"}},
    {"down on the stick is down; full tilt either way", {{0, 0, -32768}, {0, 32767, 0}, {0, 0, 0}},
     {"down 40", "up 40", "down 39", "up 39"}},
    {"Start while Back is held pauses and gives no key", {{0x0020, 0, 0}, {0x0030, 0, 0}, {0, 0, 0}}, {"pause"}},
    {"Back alone, the shoulders and the stick presses are nothing",
     {{0x0020, 0, 0}, {0x0100 | 0x0200 | 0x0040 | 0x0080, 0, 0}, {0, 0, 0}},
     {}},
    {"a pad gone mid-press lets go of all it held",
     {{0x1000, -30000, 0}, {0, 0, 0}},
     {"down 90", "down 37", "up 90", "up 37"}},
};

TEST(XInputPadKeysTest, APadGivesTheGameTheKeysEveryPadGives) {
  for (const Case& c : kCases) {
    XInputPadKeys pad;
    Keys keys;
    // One pad takes all the readings of a case, because keys come from the difference to the
    // reading before: 0x1000 three times over gives a single "down 90". A new case needs a new
    // pad, or keys still held would leak into it.
    for (const Reading& r : c.readings) pad.Update(r.buttons, r.x, r.y, keys);
    EXPECT_EQ(keys.calls, c.calls) << c.what;
  }
}

TEST(XInputPadKeysTest, APressTheShellTookIsNotReleasedToTheGame) {
  XInputPadKeys pad;
  Keys keys;
  keys.refused = 32;
  // Bits are walked from the lowest and the stick comes last, so Start (0x0010) gives 32 before A
  // (0x1000) gives 90, and the stick's 38 ends the row.
  pad.Update(0x0010 | 0x1000, 0, 20000, keys);
  pad.Update(0, 0, 0, keys);
  // There is no "up 32": the refused press was not kept as sent, so letting Start go passes
  // nothing on, while 90 and 38 are released as usual.
  EXPECT_EQ(keys.calls, (std::vector<std::string>{"down 32", "down 90", "down 38", "up 90", "up 38"}));
}

TEST(XInputPadKeysTest, EachXInputBitHasItsCommonName) {
  EXPECT_EQ(PadButtonOfXInputBit(0x1000), PadButton::kA);
  EXPECT_EQ(PadButtonOfXInputBit(0x8000), PadButton::kY);
  EXPECT_EQ(PadButtonOfXInputBit(0x0010), PadButton::kStart);
  EXPECT_EQ(PadButtonOfXInputBit(0x0020), PadButton::kBack);
  EXPECT_EQ(PadButtonOfXInputBit(0x0008), PadButton::kRight);
  // A shoulder bit stands for those without a name of their own, which all fall to kOther.
  EXPECT_EQ(PadButtonOfXInputBit(0x0100), PadButton::kOther);
}

}  // namespace
}  // namespace velmora
