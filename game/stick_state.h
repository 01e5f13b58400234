#pragma once
// The colours of the stick's two markers as last drawn.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct StickState {
  std::int16_t stickLeftColour = 1;
  std::int16_t stickRightColour = 1;
  std::int16_t stickTopColour = 1;
  std::int16_t stickBottomColour = 1;
};

inline void describe(const StickState& s, FieldSink& out) {
  out.integer("stickLeftColour", s.stickLeftColour);
  out.integer("stickRightColour", s.stickRightColour);
  out.integer("stickTopColour", s.stickTopColour);
  out.integer("stickBottomColour", s.stickBottomColour);
}

}  // namespace vx
