/*
 * Carries nine 16-bit values over from one draw to the next, and reports them by name to a field
 * sink.
 */
#pragma once
// The attitude indicator's band as last drawn.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct AttitudeIndicatorState {
  // Both ends start at the same point, (0, 147), so the initial band has no length.
  std::int16_t adiX1 = 0, adiY1 = 147, adiX2 = 0, adiY2 = 147;
  std::int16_t adiOffsetX = 0, adiOffsetY = 0;
  std::int16_t adiSwap = 0;
  std::int16_t adiColourA = 1;
  std::int16_t adiColourB = 2;
};

inline void describe(const AttitudeIndicatorState& s, FieldSink& out) {
  out.integer("adiX1", s.adiX1);
  out.integer("adiY1", s.adiY1);
  out.integer("adiX2", s.adiX2);
  out.integer("adiY2", s.adiY2);
  out.integer("adiOffsetX", s.adiOffsetX);
  out.integer("adiOffsetY", s.adiOffsetY);
  out.integer("adiSwap", s.adiSwap);
  out.integer("adiColourA", s.adiColourA);
  out.integer("adiColourB", s.adiColourB);
}

}  // namespace vx
