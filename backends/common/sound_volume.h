#pragma once
// The volume of the speaker's sound in the window and the page: steps of
// 3 dB from the default, 0 silent.

#include <cstdint>
#include <span>

#include "backends/common/settings_declaration.h"

namespace vx {

inline constexpr int kLoudestVolume = declaredRange(SettingName::Volume).most;
inline constexpr int kDefaultVolume = declaredDefault(SettingName::Volume);

// The gain of a volume step: 0 silent, the default 1, 3 dB a step.
float volumeGain(int volume);

// Scales a block of samples by a gain that moves from `from` to `to` across
// it, never in a jump, saturating at full scale.
void rampGain(std::span<std::int16_t> samples, float from, float to);

}  // namespace vx
