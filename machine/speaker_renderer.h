#pragma once
// The speaker's sound, rendered from the timed writes of its ports, the same
// way for the window and for a scripted run:
//  1. the writes wait in time order until their time comes;
//  2. the timer model (speaker_timer.h) turns them into level changes at
//     exact ticks;
//  3. each change is added as a band-limited impulse (a windowed sinc from a
//     fixed table of 64 phases a sample, interpolated between them) at its
//     exact position between samples, so
//     no edge is moved to the sample grid: no aliasing at high tones, and a
//     pulse shorter than a sample keeps its energy;
//  4. a leaky integrator sums the impulses into band-limited steps and lets
//     any constant level drain away (a 5 Hz high-pass), so switching the
//     speaker on or off never leaves an offset and stopping never pops;
//  5. a gentle one-pole low-pass at 9 kHz stands for the small speaker cone;
//  6. when the speaker filter is on, the small speaker in its case as a
//     period listener heard it (speaker_filter.h): little below a few hundred
//     hertz, little above 5 kHz; off, the sound is the flat one of the cone alone;
//  7. 16-bit samples, a full step kStepAmplitude, saturated.
// Sample n stands for the tick origin + n × 1 193 182 / 48 000 (64-bit
// integers throughout, so the same writes give the same samples).

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "machine/speaker_filter.h"
#include "machine/speaker_port.h"
#include "machine/speaker_timer.h"

namespace vx {

class SpeakerRenderer {
 public:
  static constexpr int kSampleRate = 48000;
  // A full step of the speaker's level, in 16-bit units: the square
  // wave swings ±4096 about zero (−18 dB of full scale), a comfortable level.
  static constexpr float kStepAmplitude = 8192.0f;

  SpeakerRenderer();

  // A write at its tick (an earlier tick than the last is taken as that one).
  void write(const SpeakerEvent& event);
  // The next samples, from where the last call ended.
  void render(std::span<std::int16_t> out);
  // How many samples are rendered so far.
  std::int64_t samplesRendered() const { return next_; }
  // The number of samples that are final once every write before `tick` is
  // in (writes still to come lie at `tick` or later).
  std::int64_t samplesFinalAt(std::int64_t tick) const;
  // The tick the next sample stands for.
  std::int64_t nextSampleTick() const { return tickOfSample(next_); }
  // From now on the next sample stands for `tick`: a jump on the time line
  // (the window keeps its sound in step with the clock). Changes of level
  // that fall behind the samples already rendered come at the first sample
  // they can still reach.
  void retime(std::int64_t tick);

  // The speaker in its case on or off (off: the flat sound).
  void setSpeakerFilter(bool on) { filterOn_ = on; }

 private:
  // The first tick that sample `n` does not come before.
  std::int64_t tickOfSample(std::int64_t n) const;
  void addEdge(const SpeakerEdge& edge);
  void advanceModel(std::int64_t untilTick);
  void output(std::span<std::int16_t> out);

  SpeakerTimer timer_;
  std::deque<SpeakerEvent> waiting_;
  std::int64_t lastWriteTick_ = 0;
  std::int64_t origin_ = 0;       // the tick of sample 0
  std::int64_t next_ = 0;         // the next sample to output
  std::vector<double> impulses_;  // ring of impulse sums, by sample number
  bool level_ = false;
  double integrator_ = 0.0;
  double lowPass_ = 0.0;
  bool filterOn_ = false;
  SpeakerCaseFilter filter_;
};

}  // namespace vx
