/*
 * Derives the coefficients of both second-order sections once, at construction, for the given
 * sample rate; each sample then passes the high-pass before the low-pass.
 */
#include "machine/speaker_filter.h"

#include <cmath>
#include <numbers>

namespace vx {

// The bilinear transform of the analogue Butterworth section, with Q = 1/√2.
Biquad::Biquad(Kind kind, double cornerHz, double sampleRate) {
  const double w = 2.0 * std::numbers::pi * cornerHz / sampleRate;
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double cosW = std::cos(w);
  const double a0 = 1.0 + alpha;
  const double edge = kind == Kind::LowPass ? (1.0 - cosW) / 2.0 : (1.0 + cosW) / 2.0;
  b0_ = edge / a0;
  // The sign puts both zeros at half the sample rate for the low-pass, at 0 Hz for the high-pass,
  // which so removes a constant level.
  b1_ = (kind == Kind::LowPass ? 2.0 * edge : -2.0 * edge) / a0;
  b2_ = edge / a0;
  a1_ = -2.0 * cosW / a0;
  a2_ = (1.0 - alpha) / a0;
}

SpeakerCaseFilter::SpeakerCaseFilter(double sampleRate)
    : highPass_(Biquad::Kind::HighPass, kHighPassHz, sampleRate),
      lowPass_(Biquad::Kind::LowPass, kLowPassHz, sampleRate) {}

}  // namespace vx
