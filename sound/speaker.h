#pragma once
// The game's sound routines: a tone that runs on, and the rattle of noise
// clicks that blocks the game while it plays. Each call becomes writes to the
// speaker hardware (machine/speaker_port.h) at times on the program's clock.
// Callers check `soundOn` first.

#include <cstdint>

namespace vx {

class Platform;

// Divisor `divisor` of the timer's 1 193 182 Hz (0 stands for 65 536, about
// 18.2 Hz), then the speaker on; the tone sounds until the next call.
void speakerTone(Platform& platform, int divisor);

// Ten clicks of `steps` noise tones each, a pause of about 50 ms after each;
// returns when the rattle is over (about half a second), the speaker off.
void noiseBurst(Platform& platform, int steps);

// The speaker off: no tone at all.
void speakerOff(Platform& platform);

// The noise generator: the state advanced, then the value it gives.
std::uint16_t nextNoiseValue(std::uint16_t& state);
// The divisor a noise value loads: of a frequency from 256 up to 4095 Hz.
std::uint16_t noiseDivisor(std::uint16_t value);

}  // namespace vx
