/*
 * Turns a yield into virtual milliseconds; a negative frame duration counts as 0, so the clock
 * never runs backwards.
 */
#include "backends/common/scripted_clock.h"

namespace vx {

std::int64_t scriptedClockStepMs(const YieldEvent& event) {
  switch (event.kind) {
    case YieldKind::PassEnd: return 100;
    case YieldKind::Frame: return event.frameMs > 0 ? event.frameMs : 0;
    case YieldKind::DeckPoll:
    case YieldKind::WaitTurn:
    case YieldKind::LineWait: return 10;
  }
  return 0;
}

}  // namespace vx
