#pragma once
// The volume of the speaker's sound in the window and the page: steps of
// 3 dB from the default, 0 silent.

namespace vx {

inline constexpr int kLoudestVolume = 10;
inline constexpr int kDefaultVolume = 7;

// The gain of a volume step: 0 silent, the default 1, 3 dB a step.
float volumeGain(int volume);

}  // namespace vx
