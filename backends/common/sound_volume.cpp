/*
 * Turns a volume step into a linear gain and applies gains to 16-bit samples.
 */
#include "backends/common/sound_volume.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
constexpr float kStepDb = 3.0f;
}

float volumeGain(int volume) {
  if (volume <= 0) return 0.0f;
  return std::pow(10.0f, static_cast<float>(volume - kDefaultVolume) * kStepDb / 20.0f);
}

void rampGain(std::span<std::int16_t> samples, float from, float to) {
  const auto count = static_cast<float>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The last sample gets `to` itself: over four samples, 0 to 1 gives 0.25, 0.5, 0.75 and 1.
    const float g = from + (to - from) * static_cast<float>(i + 1) / count;
    samples[i] = static_cast<std::int16_t>(std::clamp(static_cast<float>(samples[i]) * g, -32767.0f, 32767.0f));
  }
}

}  // namespace vx
