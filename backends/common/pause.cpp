/*
 * Maps the current pause state and one input to the next state and its effect; nothing is stored
 * here, so the caller keeps the returned flag.
 */
#include "backends/common/pause.h"

namespace vx {

PauseDecision decidePause(bool paused, PauseInput input) {
  switch (input) {
    case PauseInput::PauseKey: return {!paused, paused ? PauseEffect::GoOn : PauseEffect::Pause};
    case PauseInput::GameKey: return {paused, paused ? PauseEffect::Drop : PauseEffect::PassOn};
    case PauseInput::WindowKey: return {paused, PauseEffect::PassOn};
    case PauseInput::EndRequest: return {paused, PauseEffect::EndRun};
  }
  return {paused, PauseEffect::PassOn};
}

}  // namespace vx
