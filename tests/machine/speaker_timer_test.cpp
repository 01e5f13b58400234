// The speaker's timer on its own: the level changes it gives for writes.
#include "machine/speaker_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

constexpr SpeakerEvent divisor(std::int64_t tick, std::uint16_t d) { return {tick, SpeakerWrite::Divisor, d}; }
constexpr SpeakerEvent on(std::int64_t tick) { return {tick, SpeakerWrite::Port61, kSpeakerOnBits}; }
constexpr SpeakerEvent off(std::int64_t tick) { return {tick, SpeakerWrite::Port61, 0}; }

// The level changes up to `until` for these writes.
std::vector<SpeakerEdge> edgesOf(const std::vector<SpeakerEvent>& writes, std::int64_t until) {
  SpeakerTimer timer;
  std::vector<SpeakerEdge> edges;
  const auto sink = [&](const SpeakerEdge& e) { edges.push_back(e); };
  // A write can itself change the level, so it takes the sink as well. The writes must come in
  // tick order, because one behind the timer's time is moved up to it.
  for (const auto& w : writes) timer.write(w, sink);
  timer.runUntil(until, sink);
  return edges;
}

std::vector<std::int64_t> ticksOf(const std::vector<SpeakerEdge>& edges) {
  std::vector<std::int64_t> ticks;
  for (const auto& e : edges) ticks.push_back(e.tick);
  return ticks;
}

// A divisor of 2000 gives halves of 1000 ticks, so the edges fall at 100, 1100, 2100, 3100 and
// 4100. The fifth is there because runUntil includes its end tick.
TEST(SpeakerTimer, ASquareWaveOfTheDivisorStartingHighWhenTheSpeakerComesOn) {
  const auto edges = edgesOf({divisor(100, 2000), on(100)}, 4100);
  ASSERT_EQ(edges.size(), 5u);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    EXPECT_EQ(edges[i].tick, 100 + 1000 * static_cast<std::int64_t>(i));
    EXPECT_EQ(edges[i].high, i % 2 == 0);
  }
}

TEST(SpeakerTimer, HalfPeriodsOfOddAndZeroDivisors) {
  struct Case {
    std::uint16_t divisor;
    std::int64_t high, low;
  };
  // The high half gets the odd tick: 291 splits into 146 and 145. A divisor of 0 counts as 65536,
  // hence two halves of 32768.
  for (const Case c : {Case{291, 146, 145}, Case{3, 2, 1}, Case{0, 32768, 32768}, Case{65535, 32768, 32767}}) {
    const auto ticks = ticksOf(edgesOf({divisor(0, c.divisor), on(0)}, 3 * (c.high + c.low)));
    ASSERT_GE(ticks.size(), 4u) << c.divisor;
    EXPECT_EQ(ticks[1] - ticks[0], c.high) << c.divisor;
    EXPECT_EQ(ticks[2] - ticks[1], c.low) << c.divisor;
    EXPECT_EQ(ticks[3] - ticks[2], c.high) << c.divisor;
  }
}

// The half under way keeps its end at 1000, and halves of 250 follow from there. The write at 300
// gives no edge of its own.
TEST(SpeakerTimer, ANewDivisorTakesEffectAtTheNextHalfPeriod) {
  // 2000 sounds from 0; 500 comes at 300, in the first high half.
  EXPECT_EQ(ticksOf(edgesOf({divisor(0, 2000), on(0), divisor(300, 500)}, 2000)),
            (std::vector<std::int64_t>{0, 1000, 1250, 1500, 1750, 2000}));
}

TEST(SpeakerTimer, ReloadingTheSoundingDivisorOrSwitchingOnAgainChangesNothing) {
  const auto plain = edgesOf({divisor(0, 2000), on(0)}, 20000);
  std::vector<SpeakerEvent> again{divisor(0, 2000), on(0)};
  // The step of 1311 does not divide the period, so the repeated writes land in high halves (777)
  // and low ones (3399) alike; a restart at one of them would shift the edges after it.
  for (std::int64_t t = 777; t < 20000; t += 1311) {
    again.push_back(divisor(t, 2000));
    again.push_back(on(t));
  }
  EXPECT_EQ(edgesOf(again, 20000), plain);
}

// Left running, the wave would have risen at 2000. The restart puts the rise at 1700 and the fall
// at 2700, and the off at 1500 gives no edge because the level is low already.
TEST(SpeakerTimer, TheGateRisingRestartsTheOutputHigh) {
  // Off in the low half at 1500, on again at 1700: high from 1700, a whole
  // half-period from there.
  EXPECT_EQ(edgesOf({divisor(0, 2000), on(0), off(1500), on(1700)}, 3000),
            (std::vector<SpeakerEdge>{{0, true}, {1000, false}, {1700, true}, {2700, false}}));
}

TEST(SpeakerTimer, OffIsALowLevelAndStaysSo) {
  EXPECT_EQ(edgesOf({divisor(0, 2000), on(0), off(400)}, 100000), (std::vector<SpeakerEdge>{{0, true}, {400, false}}));
  // Switched off in the low half: already low, no change.
  EXPECT_EQ(edgesOf({divisor(0, 2000), on(0), off(1400)}, 100000),
            (std::vector<SpeakerEdge>{{0, true}, {1000, false}}));
}

// With the speaker off there is no sounding half to finish first, so 600 replaces 2000 outright
// and the halves are 300 ticks from the very first edge.
TEST(SpeakerTimer, ADivisorWrittenWhileOffSoundsWhenTheSpeakerComesOn) {
  EXPECT_EQ(ticksOf(edgesOf({divisor(0, 2000), divisor(50, 600), on(100)}, 1000)),
            (std::vector<std::int64_t>{100, 400, 700, 1000}));
}

TEST(SpeakerTimer, AWriteBehindTheTimersTimeTakesEffectAtIt) {
  SpeakerTimer timer;
  std::vector<SpeakerEdge> edges;
  const auto sink = [&](const SpeakerEdge& e) { edges.push_back(e); };
  // The timer has already run to 5000, so the writes stamped 10 count from there and the edges
  // stay in time order.
  timer.runUntil(5000, sink);
  timer.write(divisor(10, 2000), sink);
  timer.write(on(10), sink);
  EXPECT_EQ(edges, (std::vector<SpeakerEdge>{{5000, true}}));
}

}  // namespace
}  // namespace vx
