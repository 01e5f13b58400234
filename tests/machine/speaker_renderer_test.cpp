// The rendered speaker, measured from its samples as a listener would.
#include "machine/speaker_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/sound_measure.h"

namespace vx {
namespace {

using test::amplitudeAt;
using test::measuredFrequency;
using test::peak;
using test::rms;
using test::stretch;

constexpr int kRate = SpeakerRenderer::kSampleRate;

constexpr SpeakerEvent divisor(std::int64_t tick, std::uint16_t d) { return {tick, SpeakerWrite::Divisor, d}; }
constexpr SpeakerEvent on(std::int64_t tick) { return {tick, SpeakerWrite::Port61, kSpeakerOnBits}; }
constexpr SpeakerEvent off(std::int64_t tick) { return {tick, SpeakerWrite::Port61, 0}; }

std::int64_t ticksAt(double seconds) { return static_cast<std::int64_t>(seconds * static_cast<double>(kTimerHz)); }

std::vector<std::int16_t> rendered(const std::vector<SpeakerEvent>& writes, double seconds, std::size_t block = 4096,
                                   bool speakerFilter = false) {
  SpeakerRenderer renderer;
  renderer.setSpeakerFilter(speakerFilter);
  for (const auto& w : writes) renderer.write(w);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t at = 0; at < samples.size(); at += block)
    renderer.render(std::span(samples).subspan(at, std::min(block, samples.size() - at)));
  return samples;
}

std::vector<std::int16_t> tone(std::uint16_t d, double seconds) { return rendered({divisor(0, d), on(0)}, seconds); }

TEST(SpeakerRenderer, ToneFrequenciesAreTheTimersDivisionsOfItsClock) {
  struct Case {
    std::uint16_t divisor;
    double hz;
  };
  for (const Case c : {Case{2000, 596.6}, Case{1990, 599.6}, Case{500, 2386.4}, Case{291, 4100.3}, Case{0, 18.21}}) {
    const auto samples = tone(c.divisor, 3.0);
    const auto hz = measuredFrequency(stretch(samples, kRate, 0.5, 3.0), kRate);
    ASSERT_TRUE(hz) << c.divisor;
    EXPECT_NEAR(*hz, c.hz, c.hz * 0.002) << c.divisor;
  }
}

TEST(SpeakerRenderer, TheHighestToneHasNoAliasesBelowIt) {
  const auto samples = tone(291, 1.5);
  const auto steady = stretch(samples, kRate, 0.5, 1.5);
  const double fundamental = amplitudeAt(steady, kRate, 4100.3);
  ASSERT_GT(fundamental, 2000.0);
  // Harmonics of 4100 Hz above 24 kHz would fold back to 2918, 5282, 3436 …
  // Hz with a renderer that put each edge on the sample grid.
  double worst = 0;
  for (double hz = 50; hz < 3900; hz += 10) worst = std::max(worst, amplitudeAt(steady, kRate, hz));
  EXPECT_LT(worst, fundamental * 1e-3) << "an alias at " << worst;  // more than 60 dB down
}

TEST(SpeakerRenderer, APulseShorterThanASampleKeepsItsEnergyWhereverItFalls) {
  // A pulse of 5 ticks (a fifth of a sample) about sample 96, then the same
  // pulse twice as long; each placed at several positions between two
  // samples. Its area is the sum of the samples around it.
  const auto areaOf = [](std::int64_t start, std::int64_t width) {
    const auto samples = rendered({divisor(start, 0), on(start), off(start + width)}, 0.01);
    double sum = 0;
    for (std::size_t i = 66; i < 136; ++i) sum += samples[i];
    return sum;
  };
  const double reference = areaOf(2400, 5);
  EXPECT_GT(reference, 100.0);
  for (std::int64_t shift = 1; shift < 25; shift += 4) {
    EXPECT_NEAR(areaOf(2400 + shift, 5), reference, reference * 0.02) << shift;
    EXPECT_NEAR(areaOf(2400 + shift, 10), 2 * reference, reference * 0.04) << shift;
  }
}

TEST(SpeakerRenderer, SilenceStaysSilentAndASwitchedOffToneDrainsToNothing) {
  EXPECT_EQ(peak(rendered({}, 1.0)), 0);
  const auto samples = rendered({divisor(0, 2000), on(0), off(ticksAt(0.5))}, 2.0);
  EXPECT_GT(rms(stretch(samples, kRate, 0.1, 0.5)), 2000.0);
  EXPECT_EQ(peak(stretch(samples, kRate, 1.5, 2.0)), 0) << "an offset or a hum is left";
}

TEST(SpeakerRenderer, AToneStaysWithinTheSamplesAtAComfortableLevel) {
  for (const std::uint16_t d : {std::uint16_t{291}, std::uint16_t{2000}, std::uint16_t{0}}) {
    const auto samples = tone(d, 1.5);
    EXPECT_LT(peak(samples), 9000) << d << ": switching on";
    const auto steady = stretch(samples, kRate, 0.5, 1.5);
    EXPECT_LT(peak(steady), 6000) << d;
    EXPECT_GT(peak(steady), 3000) << d;
  }
}

TEST(SpeakerRenderer, TheSamplesDoNotDependOnHowTheyAreAskedFor) {
  std::vector<SpeakerEvent> writes{divisor(0, 2000), on(0)};
  for (std::int64_t t = 3000, d = 300; t < ticksAt(0.9); t += 7919, d += 37) {
    writes.push_back(divisor(t, static_cast<std::uint16_t>(d)));
    if (d % 5 == 0) writes.push_back(off(t + 11));
    if (d % 5 == 1) writes.push_back(on(t + 13));
  }
  const auto whole = rendered(writes, 1.0, 48000);
  EXPECT_EQ(rendered(writes, 1.0, 1), whole);
  EXPECT_EQ(rendered(writes, 1.0, 777), whole);
}

TEST(SpeakerRenderer, SamplesFinalAtATickNeedNoLaterWrite) {
  // Render what is final at 0.3 s, then write at 0.3 s: the same as writing
  // everything first.
  const std::vector<SpeakerEvent> first{divisor(0, 500), on(0)};
  const std::vector<SpeakerEvent> later{divisor(ticksAt(0.3), 2000)};
  SpeakerRenderer renderer;
  for (const auto& w : first) renderer.write(w);
  std::vector<std::int16_t> samples(kRate / 2);
  const auto final = static_cast<std::size_t>(renderer.samplesFinalAt(ticksAt(0.3)));
  ASSERT_GT(final, static_cast<std::size_t>(0.29 * kRate));
  renderer.render(std::span(samples).first(final));
  for (const auto& w : later) renderer.write(w);
  renderer.render(std::span(samples).subspan(final));
  auto all = first;
  all.insert(all.end(), later.begin(), later.end());
  EXPECT_EQ(samples, rendered(all, 0.5));
}

TEST(SpeakerRenderer, AJumpOnTheTimeLineLeavesNoStepBehind) {
  SpeakerRenderer renderer;
  renderer.write(divisor(0, 2000));
  renderer.write(on(0));
  std::vector<std::int16_t> samples(kRate);
  renderer.render(std::span(samples).first(kRate / 4));
  renderer.retime(ticksAt(10.0));  // the writes from here are ten seconds on
  renderer.write(off(ticksAt(10.2)));
  renderer.render(std::span(samples).subspan(kRate / 4));
  EXPECT_GT(rms(stretch(samples, kRate, 0.25, 0.4)), 2000.0) << "the tone runs on across the jump";
  EXPECT_EQ(peak(stretch(samples, kRate, 0.9, 1.0)), 0);
}

// The speaker in its case against the flat sound, tone by tone: the level of
// the fundamental (or of a harmonic) with the filter on over the level
// without, in dB.
TEST(SpeakerRenderer, TheSpeakerFilterKeepsTheMiddleAndTakesTheRumbleAndTheHiss) {
  struct Case {
    std::uint16_t divisor;
    double hz;  // the component measured
    double lowestDb, highestDb;
  };
  const Case cases[] = {
      {0, 18.21, -60.0, -30.0},      // the lowest tone's fundamental: gone
      {0, 91.05, -30.0, -18.0},      // its fifth harmonic: far down
      {2000, 596.6, -1.5, 0.5},      // the engine: nearly whole
      {500, 2386.4, -0.5, 0.5},      // the lock tone: whole
      {291, 4100.3, -3.0, -0.5},     // the gun's start: a little down
      {291, 12300.9, -25.0, -15.0},  // its third harmonic: far down
  };
  for (const Case& c : cases) {
    const std::vector<SpeakerEvent> writes{divisor(0, c.divisor), on(0)};
    const auto flat = rendered(writes, 2.5);
    const auto heard = rendered(writes, 2.5, 4096, true);
    const double ratio = amplitudeAt(stretch(heard, kRate, 0.5, 2.5), kRate, c.hz) /
                         amplitudeAt(stretch(flat, kRate, 0.5, 2.5), kRate, c.hz);
    const double db = 20.0 * std::log10(ratio);
    EXPECT_GE(db, c.lowestDb) << c.divisor << " at " << c.hz << " Hz";
    EXPECT_LE(db, c.highestDb) << c.divisor << " at " << c.hz << " Hz";
  }
  // The rumble as a whole becomes a faint ticking: far less energy, and the
  // edges still there as short clicks.
  const std::vector<SpeakerEvent> rumble{divisor(0, 0), on(0)};
  const auto flat = rendered(rumble, 2.5);
  const auto heard = rendered(rumble, 2.5, 4096, true);
  EXPECT_LT(rms(stretch(heard, kRate, 0.5, 2.5)), rms(stretch(flat, kRate, 0.5, 2.5)) / 4.0);
  EXPECT_GT(peak(stretch(heard, kRate, 0.5, 2.5)), 1000);
}

TEST(SpeakerRenderer, TheSpeakerFilterDoesNotDependOnHowTheSamplesAreAskedFor) {
  const std::vector<SpeakerEvent> writes{divisor(0, 2000), on(0), divisor(ticksAt(0.3), 0), off(ticksAt(0.7))};
  const auto whole = rendered(writes, 1.0, 48000, true);
  EXPECT_EQ(rendered(writes, 1.0, 333, true), whole);
  EXPECT_NE(rendered(writes, 1.0, 48000, false), whole);
}

}  // namespace
}  // namespace vx
