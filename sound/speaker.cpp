#include "sound/speaker.h"

#include <array>

#include "machine/speaker_port.h"
#include "platform/platform.h"

namespace vx {

namespace {
// The pauses were busy loops and the noise steps plain arithmetic on a
// 4.77 MHz processor: their times here are what they took there.
constexpr std::int64_t kPauseUnitTicks = kTimerHz / 1000;   // one unit: about 1 ms
constexpr std::int64_t kNoiseStepTicks = kTimerHz / 10000;  // a value computed and loaded: about 0.1 ms
constexpr int kClicks = 10;
constexpr int kPauseUnits = 50;
constexpr std::uint32_t kLowestNoiseHz = 256;
constexpr std::uint32_t kHighestNoiseHz = 4096;
constexpr std::int64_t kTicksPerMs = kTimerHz / 1000;

std::uint16_t divisorOf(std::uint32_t frequencyHz) { return static_cast<std::uint16_t>(kTimerHz / frequencyHz); }

void writeDivisor(SpeakerPort& port, std::int64_t tick, std::uint16_t divisor) {
  port.write({tick, SpeakerWrite::Divisor, divisor});
}
void writeSpeaker(SpeakerPort& port, std::int64_t tick, bool on) {
  port.write({tick, SpeakerWrite::Port61, on ? kSpeakerOnBits : std::uint16_t{0}});
}
}  // namespace

std::uint16_t nextNoiseValue(std::uint16_t& state) {
  const auto sum = static_cast<std::uint16_t>(state + 0x9248u);
  state = static_cast<std::uint16_t>((sum >> 3) | (sum << 13));
  return state;
}

std::uint16_t noiseDivisor(std::uint16_t value) {
  // Unsigned throughout: the product needs 32 bits, and a signed value would
  // give frequencies of 0 and below from 8000h on.
  const std::uint32_t f = kLowestNoiseHz + ((kHighestNoiseHz - kLowestNoiseHz) * std::uint32_t{value}) / 65536u;
  return divisorOf(f);
}

void speakerTone(Platform& platform, int divisor) {
  SpeakerPort& port = platform.speaker();
  port.called(SoundCall::SpeakerTone, divisor);
  const std::int64_t now = port.nowTicks();
  writeDivisor(port, now, static_cast<std::uint16_t>(divisor));
  writeSpeaker(port, now, true);
}

void speakerOff(Platform& platform) {
  SpeakerPort& port = platform.speaker();
  port.called(SoundCall::SpeakerOff, 0);
  writeSpeaker(port, port.nowTicks(), false);
}

void noiseBurst(Platform& platform, int steps) {
  SpeakerPort& port = platform.speaker();
  port.called(SoundCall::NoiseBurst, steps);
  // The whole rattle is written at once, each write at its time ahead; the
  // game then sleeps through it, a frame a click.
  const std::int64_t start = port.nowTicks();
  std::int64_t tick = start;
  std::array<std::int64_t, kClicks> clickEnds{};
  for (std::int64_t& clickEnd : clickEnds) {
    std::uint16_t state = 0;
    writeDivisor(port, tick, divisorOf(kHighestNoiseHz));
    writeSpeaker(port, tick, true);
    for (int step = 0; step < steps; ++step) {
      tick += kNoiseStepTicks;
      writeDivisor(port, tick, noiseDivisor(nextNoiseValue(state)));
    }
    writeSpeaker(port, tick, false);
    tick += kPauseUnits * kPauseUnitTicks;
    clickEnd = tick;
  }
  // Each frame lasts up to the end of its click's pause, rounded up: the
  // game's clock is never behind the sound it has written.
  std::int64_t sleptMs = 0;
  for (const std::int64_t clickEnd : clickEnds) {
    const std::int64_t untilMs = (clickEnd - start + kTicksPerMs - 1) / kTicksPerMs;
    platform.soundFrame(static_cast<int>(untilMs - sleptMs));
    sleptMs = untilMs;
  }
}

}  // namespace vx
