/*
 * Plays tables of loop turns to PadPoll and compares each answer with the one listed. A case
 * builds one PadPoll and asks it turn by turn, so a row depends on the look time that the rows
 * before it left behind. The times are a start point plus offsets, so no real clock is read and
 * nothing sleeps.
 */
#include "app/shell/pad_poll.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

using std::chrono::milliseconds;
using Time = PadPoll::Clock::time_point;

// One turn of the loop: when it asks, whether a pad is open, and whether
// a look must be due then.
struct Turn {
  // Counted from the case's start, not from the turn before; it may fall from one turn to the
  // next, which plays a clock going back.
  int atMs;
  bool padOpen;
  bool due;
};

struct Case {
  const char* what;
  Time start;
  std::vector<Turn> turns;
  milliseconds period = kPadLookPeriod;
};

// The case of the clock gone back, in numbers: after the look at 1000, the turn at 900 becomes the
// new start of the wait, so 1149 is 249 ms on and refused, and 1150 is 250 ms on and due.
TEST(PadPollTest, APadOpenIsReadEveryTurnAndWithoutOneTheWindowLooksEachQuarterSecond) {
  EXPECT_EQ(kPadLookPeriod, milliseconds(250)) << "a pad plugged in is found within a quarter second";
  // Well away from zero, the value last_ begins with; the case starting at Time{} shows that
  // looked_, not elapsed time, makes the first look due.
  const Time start{milliseconds(5000)};
  const Case cases[] = {
      {"the first look is at once, then one a period", start,
       {{0, false, true}, {1, false, false}, {249, false, false}, {250, false, true}, {251, false, false},
        {499, false, false}, {500, false, true}}},
      {"the first look is at once even at the clock's own zero", Time{},
       {{0, false, true}, {100, false, false}, {250, false, true}}},
      {"a late turn: the period counts from the look made, not from a grid", start,
       {{0, false, true}, {400, false, true}, {649, false, false}, {650, false, true}}},
      {"a pad open: every turn, however close", start,
       {{0, true, true}, {0, true, true}, {1, true, true}, {18, true, true}, {35, true, true}}},
      {"a pad found between looks is read from the next turn", start,
       {{0, false, true}, {17, true, true}, {34, true, true}}},
      {"the pad gone: the period counts from the last look made with it", start,
       {{0, true, true}, {100, true, true}, {117, false, false}, {349, false, false}, {350, false, true}}},
      {"the same instant twice is one look", start,
       {{0, false, true}, {250, false, true}, {250, false, false}}},
      {"a clock gone back makes no look, and the wait starts again from there", start,
       {{1000, false, true}, {900, false, false}, {1000, false, false}, {1149, false, false},
        {1150, false, true}}},
      {"a pad open is read though the clock went back", start,
       {{1000, true, true}, {900, true, true}, {901, false, false}, {1151, false, true}}},
      {"a platform whose looks cost more: its own period", start,
       {{0, false, true}, {250, false, false}, {999, false, false}, {1000, false, true}, {1017, true, true}},
       milliseconds(1000)},
  };
  for (const Case& c : cases) {
    PadPoll poll(c.period);
    for (const Turn& turn : c.turns) {
      EXPECT_EQ(poll.Due(c.start + milliseconds(turn.atMs), turn.padOpen), turn.due)
          << c.what << ", at " << turn.atMs << " ms" << (turn.padOpen ? " with a pad" : "");
    }
  }
}

}  // namespace
}  // namespace velmora
