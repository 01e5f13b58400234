// The volume steps of the window's sound.
#include "backends/sdl/audio_output.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx {
namespace {

TEST(AudioOutput, VolumeStepsAreThreeDecibelsFromSilenceToTheLoudest) {
  EXPECT_EQ(volumeGain(0), 0.0f);
  EXPECT_FLOAT_EQ(volumeGain(kDefaultVolume), 1.0f);
  for (int volume = 2; volume <= kLoudestVolume; ++volume)
    EXPECT_NEAR(20.0 * std::log10(static_cast<double>(volumeGain(volume) / volumeGain(volume - 1))), 3.0, 1e-4)
        << volume;
  // The loudest still leaves the rendered tone (at most ±8 900 when the
  // speaker comes on) inside 16 bits.
  EXPECT_LT(8900.0f * volumeGain(kLoudestVolume), 32767.0f);
}

}  // namespace
}  // namespace vx
