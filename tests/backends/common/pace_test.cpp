#include "backends/common/pace.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

constexpr std::int64_t kMs = 1'000'000;

TEST(PaceSteps, SlowerAndFasterWalkTheStepsWithFullSpeedBeyondTheFastest) {
  struct Case {
    int pace, slower, faster;
  };
  const Case cases[] = {
      {10, 8, 12}, {1, 1, 2}, {100, 80, 0}, {0, 100, 0}, {7, 6, 8}, {500, 100, 0}, {12, 10, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pace);
    EXPECT_EQ(slowerPace(c.pace), c.slower);
    EXPECT_EQ(fasterPace(c.pace), c.faster);
  }
}

TEST(FramePace, AFrameStandsItsDurationAtTheDefaultPaceAndScalesWithIt) {
  struct Case {
    int frameMs, pace;
    std::int64_t standsNs;
  };
  const Case cases[] = {
      {30, kDefaultPassesPerSecond, 30'000'000},  // as written
      {30, 20, 15'000'000},                       // twice the passes, half as long
      {30, 5, 60'000'000},
      {2000, 1, 20'000'000'000},  // the title at the slowest pace
      {30, 0, 0},                 // as fast as the machine goes
      {0, 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frameStandsNs(c.frameMs, c.pace), c.standsNs) << c.frameMs << " at " << c.pace;
}

TEST(FramePace, AFrameAsLongAsItsSoundKeepsRealTimeAtAnyPace) {
  for (const int pace : {1, kDefaultPassesPerSecond, 100, 0}) {
    EXPECT_EQ(frameYieldNs({YieldKind::Frame, false, 40, false}, pace), 40'000'000) << pace;
    EXPECT_EQ(frameYieldNs({YieldKind::Frame, false, 40, true}, pace), frameStandsNs(40, pace)) << pace;
  }
}

TEST(PassPacer, PassesThatComeEarlyWaitForTheirSlotsOnAGrid) {
  PassPacer pacer(10);
  EXPECT_EQ(pacer.slotFor(1000 * kMs), 1000 * kMs);  // the first pass end starts the grid
  EXPECT_EQ(pacer.slotFor(1030 * kMs), 1100 * kMs);
  EXPECT_EQ(pacer.slotFor(1100 * kMs + 400'000), 1200 * kMs);  // woken late by 0.4 ms: no drift
  EXPECT_EQ(pacer.slotFor(1250 * kMs), 1300 * kMs);
}

TEST(PassPacer, ALatePassTakesItsSlotAtOnceAndAHoldUpStartsANewGrid) {
  PassPacer pacer(10);
  pacer.slotFor(0);
  EXPECT_EQ(pacer.slotFor(150 * kMs), 100 * kMs);  // late by half a slot: no wait
  EXPECT_EQ(pacer.slotFor(160 * kMs), 200 * kMs);  // and the grid holds
  EXPECT_EQ(pacer.slotFor(900 * kMs), 900 * kMs);  // held up for slots: no burst to catch up
  EXPECT_EQ(pacer.slotFor(910 * kMs), 1000 * kMs);
}

TEST(PassPacer, ANewPaceOrARestartBeginsAFreshGridAndZeroNeverWaits) {
  PassPacer pacer(10);
  pacer.slotFor(0);
  pacer.setPace(4);
  EXPECT_EQ(pacer.pace(), 4);
  EXPECT_EQ(pacer.slotFor(10 * kMs), 10 * kMs);
  EXPECT_EQ(pacer.slotFor(20 * kMs), 260 * kMs);
  pacer.restart();
  EXPECT_EQ(pacer.slotFor(30 * kMs), 30 * kMs);
  pacer.setPace(0);
  EXPECT_EQ(pacer.slotFor(40 * kMs), 40 * kMs);
  EXPECT_EQ(pacer.slotFor(41 * kMs), 41 * kMs);
}

}  // namespace
}  // namespace vx
