#pragma once
// The carrier operations' own variables.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct CarrierState {
  std::int16_t prevDx = 0;  // side of the last bubble of the splash
};

inline void describe(const CarrierState& s, FieldSink& out) { out.integer("prevDx", s.prevDx); }

}  // namespace vx
