#pragma once
// The small speaker of the period PC in its case, as a listener heard it: a
// cone a few centimetres across in a closed box gives little below a few
// hundred hertz and little above 5 kHz. Two second-order Butterworth
// sections stand for it:
//  - a high-pass at 300 Hz (a closed box falls off at 12 dB an octave below
//    its resonance), which turns the 18 Hz rumble of the lowest tone into the
//    faint ticking of its edges while the engine's 600 Hz stays nearly whole;
//  - a low-pass at 5 kHz, the cone's own limit.
// Plain doubles in a fixed order: the same input gives the same output.

namespace vx {

// One second-order section (transposed direct form II).
class Biquad {
 public:
  enum class Kind { LowPass, HighPass };
  Biquad(Kind kind, double cornerHz, double sampleRate);
  double next(double x) {
    const double y = b0_ * x + s1_;
    s1_ = b1_ * x - a1_ * y + s2_;
    s2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double s1_ = 0.0, s2_ = 0.0;
};

class SpeakerCaseFilter {
 public:
  static constexpr double kHighPassHz = 300.0;
  static constexpr double kLowPassHz = 5000.0;
  explicit SpeakerCaseFilter(double sampleRate = 48000.0);
  double next(double x) { return lowPass_.next(highPass_.next(x)); }

 private:
  Biquad highPass_;
  Biquad lowPass_;
};

}  // namespace vx
