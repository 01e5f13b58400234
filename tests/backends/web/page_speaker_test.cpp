/*
 * Drives the page's speaker with a hand-moved clock: tones are written at the speaker's current
 * tick, fill() draws blocks of samples, and the loudest sample tells whether anything was heard.
 * Each test advances the clock itself between fills, so nothing depends on real time.
 */
#include "backends/web/page_speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vx {
namespace {

constexpr std::int64_t kMs = 1'000'000;

struct PageClock {
  // The speaker's callback reads this by reference, so adding to it moves the speaker's time.
  std::int64_t ns = 5000 * kMs;
};

int loudest(const std::vector<std::int16_t>& samples) {
  int most = 0;
  // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
  for (const auto s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
  return most;
}

// A tone of 1 kHz from the speaker's clock now, for `ms` milliseconds.
void tone(PageSpeaker& speaker, int ms) {
  // All three writes are stamped from one reading; the last lies in the future and ends the tone
  // after ms milliseconds.
  const std::int64_t now = speaker.nowTicks();
  speaker.write({now, SpeakerWrite::Divisor, 1193});
  speaker.write({now, SpeakerWrite::Port61, kSpeakerOnBits});
  speaker.write({now + ms * kTimerHz / 1000, SpeakerWrite::Port61, 0});
}

TEST(PageSpeaker, TheClockRunsOnThePagesClockAndNeverGoesBack) {
  PageClock clock;
  PageSpeaker speaker([&] { return clock.ns; });
  const std::int64_t first = speaker.nowTicks();
  clock.ns += 100 * kMs;
  EXPECT_NEAR(static_cast<double>(speaker.nowTicks() - first), 0.1 * kTimerHz, 2);
  std::vector<std::int16_t> block(PageSpeaker::kBlockSamples);
  speaker.fill(block);
  const std::int64_t afterBlock = speaker.nowTicks();
  EXPECT_GE(afterBlock, first);
  // Audio that stalls holds the clock a few blocks past its last one.
  clock.ns += 10'000 * kMs;
  const std::int64_t held = speaker.nowTicks();
  clock.ns += 10'000 * kMs;
  // Another ten seconds without a fill must not move the clock by a single tick.
  EXPECT_EQ(speaker.nowTicks(), held);
  EXPECT_LT(held - afterBlock, kTimerHz / 10);
}

TEST(PageSpeaker, WhatIsWrittenNowSoundsInTheNextBlocksAndSilenceBeforeTheFirstIsThrownAway) {
  PageClock clock;
  PageSpeaker speaker([&] { return clock.ns; });
  // Sounds long before the first block (no key yet) are not heard later.
  tone(speaker, 50);
  clock.ns += 2000 * kMs;
  std::vector<std::int16_t> block(PageSpeaker::kBlockSamples);
  speaker.fill(block);
  EXPECT_EQ(loudest(block), 0);
  clock.ns += 21 * kMs;
  tone(speaker, 100);
  std::vector<std::int16_t> heard;
  // Several blocks are gathered because the tone need not begin in the very first one.
  for (int i = 0; i < 3; ++i) {
    speaker.fill(block);
    clock.ns += 21 * kMs;
    heard.insert(heard.end(), block.begin(), block.end());
  }
  EXPECT_GT(loudest(heard), 2000);
}

TEST(PageSpeaker, MutingAndTheVolumeScaleTheSoundWithoutAJump) {
  struct Case {
    int volume;
    bool muted;
    bool heard;
  };
  for (const Case c : {Case{7, false, true}, Case{0, false, false}, Case{10, true, false}}) {
    PageClock clock;
    PageSpeaker speaker([&] { return clock.ns; });
    speaker.setVolume(c.volume);
    speaker.setMuted(c.muted);
    std::vector<std::int16_t> block(PageSpeaker::kBlockSamples);
    // The first block comes before the tone, since sound written ahead of it would be thrown away.
    speaker.fill(block);
    tone(speaker, 200);
    std::vector<std::int16_t> heard;
    for (int i = 0; i < 4; ++i) {
      clock.ns += 21 * kMs;
      speaker.fill(block);
      heard.insert(heard.end(), block.begin(), block.end());
    }
    EXPECT_EQ(loudest(heard) > 1000, c.heard) << c.volume << (c.muted ? " muted" : "");
  }
}

}  // namespace
}  // namespace vx
