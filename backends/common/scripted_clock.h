#pragma once
// The virtual clock of a scripted run: how far it moves at a yield. The
// headless run and the page's stepped run (for its tests) move it alike, so
// the same keys at the same yields give the same pictures.

#include <cstdint>

#include "platform/backend.h"

namespace vx {

// 100 ms at a pass end, 10 ms at a deck poll, a wait turn or a line wait, a
// frame's own duration at a frame.
std::int64_t scriptedClockStepMs(const YieldEvent& event);

}  // namespace vx
