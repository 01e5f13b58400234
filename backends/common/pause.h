#pragma once
// The pause of the window: the pause keys stop the game at the yield it is in
// (or its next one) until they are pressed again. While paused nothing of the
// game runs and no time passes for it; the keys it would read are dropped (a
// key typed in a pause should not act the moment it ends), the window's own
// keys go on working, and closing the window still ends the run.

namespace vx {

enum class PauseInput {
  PauseKey,    // a pause key pressed
  GameKey,     // a key the game would read
  WindowKey,   // another of the window's own keys (fullscreen, screenshot, pace)
  EndRequest,  // the window closed, Ctrl+C, a signal
};

enum class PauseEffect {
  Pause,   // the game stops here
  GoOn,    // the game goes on from where it stopped
  PassOn,  // the input does what it does when not paused
  Drop,    // the input is ignored
  EndRun,
};

struct PauseDecision {
  bool paused = false;
  PauseEffect effect = PauseEffect::PassOn;
  bool operator==(const PauseDecision&) const = default;
};

PauseDecision decidePause(bool paused, PauseInput input);

}  // namespace vx
