#pragma once
// The counters of the timed wait (see game/timed_wait.h).

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct WaitState {
  std::int16_t waitSeconds = 0;  // how many changes of the clock's seconds to wait for
  std::int16_t waitCount = 0;
  std::int16_t lastSecond = 0;
};

inline void describe(const WaitState& s, FieldSink& out) {
  out.integer("waitSeconds", s.waitSeconds);
  out.integer("waitCount", s.waitCount);
  out.integer("lastSecond", s.lastSecond);
}

}  // namespace vx
