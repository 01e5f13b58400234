#pragma once
// The speaker hardware as the game drives it: channel 2 of the interval timer
// (its divisor loaded through port 42h, low byte then high byte) and bits 0
// (timer gate) and 1 (speaker data) of port 61h. The game's sound routines
// (sound/speaker.h) turn each call into such writes, each stamped with its
// time on the program's clock; a backend only renders them.

#include <cstdint>
#include <string_view>

namespace vx {

// The timer's input clock: ticks a second.
inline constexpr std::int64_t kTimerHz = 1193182;

enum class SpeakerWrite : std::uint8_t {
  Divisor,  // both bytes of a divisor to channel 2 (0 stands for 65 536)
  Port61,   // bits 0 (gate) and 1 (data) of port 61h
};

inline constexpr std::uint16_t kGateBit = 1;
inline constexpr std::uint16_t kDataBit = 2;
inline constexpr std::uint16_t kSpeakerOnBits = kGateBit | kDataBit;

struct SpeakerEvent {
  std::int64_t tick = 0;  // on the program's clock, in timer ticks
  SpeakerWrite write = SpeakerWrite::Divisor;
  std::uint16_t value = 0;  // the divisor, or the port bits
  bool operator==(const SpeakerEvent&) const = default;
};

// A sound call of the game, as the call log names it.
enum class SoundCall : std::uint8_t { SpeakerTone, NoiseBurst, SpeakerOff };
constexpr std::string_view soundCallName(SoundCall call) {
  switch (call) {
    case SoundCall::SpeakerTone: return "speakerTone";
    case SoundCall::NoiseBurst: return "noiseBurst";
    case SoundCall::SpeakerOff: return "speakerOff";
  }
  return "?";
}

class SpeakerPort {
 public:
  virtual ~SpeakerPort() = default;
  // Now on the program's clock, in timer ticks; it never goes back.
  virtual std::int64_t nowTicks() const = 0;
  // A write at its time: at or after the last one given (an earlier time is
  // taken as that one), and it may lie ahead of now.
  virtual void write(const SpeakerEvent& event) = 0;
  // The game made a sound call (before its writes), for the call log.
  virtual void called(SoundCall call, int argument) {
    (void)call;
    (void)argument;
  }
};

}  // namespace vx
