#include "backends/common/sound_volume.h"

#include <cmath>

namespace vx {

namespace {
constexpr float kStepDb = 3.0f;
}

float volumeGain(int volume) {
  if (volume <= 0) return 0.0f;
  return std::pow(10.0f, static_cast<float>(volume - kDefaultVolume) * kStepDb / 20.0f);
}

}  // namespace vx
