#pragma once
// The horizon tick: integrates roll and pitch, redraws the horizon across the
// view, runs the combat and enemy steps when active, and ends with the
// attitude indicator. Six ticks make a pass.

namespace vx {

struct Game;

// The line of the last tick left out of display memory, the view clear
// instead, for the next tick to replace: kept by the caller for one pass.
struct HeldHorizon {
  bool held = false;
  // The view was found to hold more than the line this pass: not looked at again.
  bool viewSpoilt = false;
};

// Whether the step after a tick only counts the pass: it neither reads nor
// draws the screen, yields nor ends the flight.
using StepIdle = bool (*)(const Game&);

// The tick, its line drawn.
void horizonTick(Game& game);
// The same; it may hold its line back when the step before the next tick (or
// drawHeldHorizon) is idle: `nextStepIdle` says so, asked only where a line
// would be held; none, and the line is drawn.
void horizonTick(Game& game, HeldHorizon& line, StepIdle nextStepIdle);
// Draws the line held back, if any.
void drawHeldHorizon(Game& game, HeldHorizon& line);

}  // namespace vx
