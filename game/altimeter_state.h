/*
 * Keeps a period and a running count as 16-bit values, and passes both by name to a field sink.
 */
#pragma once
// The altimeter's refresh count.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct AltimeterState {
  std::int16_t altRefreshPeriod = 2;
  std::int16_t altRefreshCount = 0;
};

inline void describe(const AltimeterState& s, FieldSink& out) {
  out.integer("altRefreshPeriod", s.altRefreshPeriod);
  out.integer("altRefreshCount", s.altRefreshCount);
}

}  // namespace vx
