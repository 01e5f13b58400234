#pragma once
// What the main loop keeps between its steps.

#include <string>

#include "platform/state_source.h"

namespace vx {

struct MainLoopState {
  std::string key;  // the key taken by this pass of the main loop
};

inline void describe(const MainLoopState& s, FieldSink& out) { out.text("key", s.key); }

}  // namespace vx
