/*
 * Works out how long frames stand, which pace comes next up or down, and when a pass may end. A
 * pace of zero or less is the unlimited one.
 */
#include "backends/common/pace.h"

#include <algorithm>
#include <array>

namespace vx {

namespace {
constexpr std::array<int, 18> kPaceSteps = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100};
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
}  // namespace

std::int64_t frameStandsNs(int frameMs, int passesPerSecond) {
  if (passesPerSecond <= 0 || frameMs <= 0) return 0;
  // A 100 ms frame stands 50 ms at 20 passes a second; multiplying before dividing keeps the
  // precision.
  return std::int64_t{frameMs} * 1'000'000 * kDefaultPassesPerSecond / passesPerSecond;
}

std::int64_t frameYieldNs(const YieldEvent& frame, int passesPerSecond) {
  if (frame.scalesWithPace) return frameStandsNs(frame.frameMs, passesPerSecond);
  return std::int64_t{frame.frameMs} * 1'000'000;
}

int slowerPace(int passesPerSecond) {
  if (passesPerSecond <= 0) return kPaceSteps.back();
  // Stays at 1 when no step is slower.
  int slower = kPaceSteps.front();
  for (const int step : kPaceSteps)
    if (step < passesPerSecond) slower = step;
  return slower;
}

int fasterPace(int passesPerSecond) {
  if (passesPerSecond <= 0) return 0;
  for (const int step : kPaceSteps)
    if (step > passesPerSecond) return step;
  return 0;
}

void PassPacer::setPace(int passesPerSecond) {
  pace_ = std::max(passesPerSecond, 0);
  started_ = false;
}

std::int64_t PassPacer::slotFor(std::int64_t nowNs) {
  if (pace_ <= 0) return nowNs;
  const std::int64_t period = kNsPerSecond / pace_;
  // At pace 10 the period is 100 ms: a pass 30 ms after its slot keeps the grid, one 130 ms after
  // it starts a new one.
  if (!started_ || nowNs > nextSlotNs_ + period) {
    started_ = true;
    nextSlotNs_ = nowNs;
  }
  const std::int64_t slot = nextSlotNs_;
  nextSlotNs_ += period;
  return slot;
}

}  // namespace vx
