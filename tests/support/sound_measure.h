#pragma once
// Measuring rendered sound the way an ear and a spectrum analyser would, for
// the sound tests: frequency from the rising zero crossings (placed between
// samples by linear interpolation), the level, and the spectrum at one
// frequency.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace vx::test {

// The rising zero crossings of the samples, as fractional sample positions.
// A crossing counts only after the signal has been below −threshold.
inline std::vector<double> risingCrossings(std::span<const std::int16_t> samples, int threshold = 64) {
  std::vector<double> crossings;
  bool armed = false;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < -threshold) armed = true;
    if (armed && samples[i - 1] < 0 && samples[i] >= 0) {
      const double a = samples[i - 1], b = samples[i];
      crossings.push_back(static_cast<double>(i - 1) + (-a) / (b - a));
      armed = false;
    }
  }
  return crossings;
}

// The frequency of a periodic signal from its first and last rising
// crossings; nothing when fewer than two periods are there.
inline std::optional<double> measuredFrequency(std::span<const std::int16_t> samples, int sampleRate) {
  const auto crossings = risingCrossings(samples);
  if (crossings.size() < 3) return std::nullopt;
  const double periods = static_cast<double>(crossings.size() - 1);
  return periods * sampleRate / (crossings.back() - crossings.front());
}

inline double rms(std::span<const std::int16_t> samples) {
  double sum = 0;
  for (const auto s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline int peak(std::span<const std::int16_t> samples) {
  int most = 0;
  for (const auto s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
  return most;
}

// The amplitude of the component at `frequency` under a Hann window.
inline double amplitudeAt(std::span<const std::int16_t> samples, int sampleRate, double frequency) {
  double re = 0, im = 0, weight = 0;
  const double n = static_cast<double>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
    const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
    re += w * samples[i] * std::cos(phase);
    im += w * samples[i] * std::sin(phase);
    weight += w;
  }
  return 2 * std::hypot(re, im) / weight;
}

// A part of the samples, `fromS` to `toS` seconds.
inline std::span<const std::int16_t> stretch(std::span<const std::int16_t> samples, int sampleRate, double fromS,
                                             double toS) {
  const auto from = std::min(samples.size(), static_cast<std::size_t>(fromS * sampleRate));
  const auto to = std::min(samples.size(), static_cast<std::size_t>(toS * sampleRate));
  return samples.subspan(from, to > from ? to - from : 0);
}

}  // namespace vx::test
