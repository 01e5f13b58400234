#pragma once
// The time of day as the clock gives it: milliseconds since midnight.

#include <cstdint>

namespace vx {

inline constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// Any count of milliseconds brought into the day it falls in: 0 .. kMsPerDay - 1
// (a clock that runs past midnight, or is set back before it).
constexpr std::int64_t withinDay(std::int64_t ms) { return ((ms % kMsPerDay) + kMsPerDay) % kMsPerDay; }

}  // namespace vx
