#include "machine/speaker_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vx {

namespace {
constexpr int kHalfTaps = 16;  // an impulse reaches 16 samples either side
constexpr int kTaps = 2 * kHalfTaps;
constexpr int kPhases = 64;              // table positions between two samples, interpolated
constexpr double kCutoffHz = 19500.0;    // the impulse's band edge, below half the rate
constexpr double kKaiserBeta = 9.0;      // about 90 dB of stop band
constexpr double kDrainHz = 5.0;         // the leaky integrator's corner
constexpr double kConeHz = 9000.0;       // the speaker cone's low-pass corner
constexpr std::size_t kRingSize = 4096;  // holds a chunk and an impulse's reach
constexpr std::size_t kChunk = 2048;
constexpr std::int64_t kRate = SpeakerRenderer::kSampleRate;

// One more phase than the positions: the last is the first a sample on.
using ImpulseTable = std::array<std::array<double, kTaps>, kPhases + 1>;

// The zeroth-order modified Bessel function, by its series.
double besselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
  }
  return sum;
}

// For each phase, the taps of a windowed-sinc impulse centred that far past a
// sample; tap j lands on the sample j − 15 from that one. Each phase's taps
// sum to exactly one, so every step reaches its full height.
ImpulseTable makeImpulses() {
  ImpulseTable table{};
  const double band = 2.0 * kCutoffHz / static_cast<double>(kRate);
  for (int phase = 0; phase <= kPhases; ++phase) {
    double sum = 0.0;
    for (int j = 0; j < kTaps; ++j) {
      const double x = (j - kHalfTaps + 1) - static_cast<double>(phase) / kPhases;
      const double t = x / kHalfTaps;
      const double window = t * t < 1.0 ? besselI0(kKaiserBeta * std::sqrt(1.0 - t * t)) / besselI0(kKaiserBeta) : 0.0;
      const double arg = std::numbers::pi * band * x;
      const double sinc = x == 0.0 ? 1.0 : std::sin(arg) / arg;
      table[static_cast<std::size_t>(phase)][static_cast<std::size_t>(j)] = band * sinc * window;
      sum += band * sinc * window;
    }
    for (double& tap : table[static_cast<std::size_t>(phase)]) tap /= sum;
  }
  return table;
}

const ImpulseTable& impulses() {
  static const ImpulseTable table = makeImpulses();
  return table;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

const double kDrain = 1.0 - 2.0 * std::numbers::pi * kDrainHz / static_cast<double>(kRate);
const double kCone = 1.0 - std::exp(-2.0 * std::numbers::pi * kConeHz / static_cast<double>(kRate));
}  // namespace

SpeakerRenderer::SpeakerRenderer() : impulses_(kRingSize, 0.0) { (void)impulses(); }

void SpeakerRenderer::write(const SpeakerEvent& event) {
  SpeakerEvent kept = event;
  kept.tick = std::max(event.tick, lastWriteTick_);
  lastWriteTick_ = kept.tick;
  waiting_.push_back(kept);
}

std::int64_t SpeakerRenderer::tickOfSample(std::int64_t n) const { return origin_ + ceilDiv(n * kTimerHz, kRate); }

std::int64_t SpeakerRenderer::samplesFinalAt(std::int64_t tick) const {
  const std::int64_t rel = tick - origin_;
  if (rel < 0) return next_;
  return std::max(next_, rel * kRate / kTimerHz - kHalfTaps + 1);
}

void SpeakerRenderer::retime(std::int64_t tick) { origin_ = tick - ceilDiv(next_ * kTimerHz, kRate); }

void SpeakerRenderer::addEdge(const SpeakerEdge& edge) {
  if (edge.high == level_) return;
  level_ = edge.high;
  // The earliest sample an impulse may centre on: its reach must not include
  // a sample already given out. Before the first sample there is nothing to
  // reach: an impulse there just loses its leading taps.
  const std::int64_t earliest = next_ == 0 ? 0 : next_ + kHalfTaps - 1;
  const std::int64_t rel = edge.tick - origin_;
  std::int64_t n = earliest;
  std::int64_t phase = 0;
  double between = 0.0;  // how far on from `phase` to the next
  if (rel >= 0) {
    const std::int64_t scaled = rel * kRate;
    n = scaled / kTimerHz;
    const std::int64_t fine = scaled % kTimerHz * kPhases;
    phase = fine / kTimerHz;
    between = static_cast<double>(fine % kTimerHz) / static_cast<double>(kTimerHz);
    if (n < earliest) {
      n = earliest;
      phase = 0;
      between = 0.0;
    }
  }
  const double sign = edge.high ? 1.0 : -1.0;
  const auto& from = impulses()[static_cast<std::size_t>(phase)];
  const auto& to = impulses()[static_cast<std::size_t>(phase) + 1];
  for (std::int64_t j = std::max<std::int64_t>(0, kHalfTaps - 1 - n); j < kTaps; ++j) {
    const auto tap = static_cast<std::size_t>(j);
    impulses_[static_cast<std::size_t>(n - kHalfTaps + 1 + j) % kRingSize] +=
        sign * (from[tap] + between * (to[tap] - from[tap]));
  }
}

void SpeakerRenderer::advanceModel(std::int64_t untilTick) {
  const auto edge = [this](const SpeakerEdge& e) { addEdge(e); };
  while (!waiting_.empty() && waiting_.front().tick < untilTick) {
    timer_.write(waiting_.front(), edge);
    waiting_.pop_front();
  }
  timer_.runUntil(untilTick - 1, edge);
}

void SpeakerRenderer::output(std::span<std::int16_t> out) {
  constexpr double scale = static_cast<double>(kStepAmplitude);
  for (std::int16_t& sample : out) {
    double& slot = impulses_[static_cast<std::size_t>(next_) % kRingSize];
    integrator_ = integrator_ * kDrain + slot;
    slot = 0.0;
    lowPass_ += kCone * (integrator_ - lowPass_);
    const double heard = filterOn_ ? filter_.next(lowPass_) : lowPass_;
    const double value = std::clamp(std::floor(heard * scale + 0.5), -32767.0, 32767.0);
    sample = static_cast<std::int16_t>(value);
    ++next_;
  }
}

void SpeakerRenderer::render(std::span<std::int16_t> out) {
  while (!out.empty()) {
    const std::size_t count = std::min(out.size(), kChunk);
    advanceModel(tickOfSample(next_ + static_cast<std::int64_t>(count) + kHalfTaps - 1));
    output(out.first(count));
    out = out.subspan(count);
  }
}

}  // namespace vx
