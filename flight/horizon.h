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
};

// The tick, its line drawn.
void horizonTick(Game& game);
// The same; it may hold its line back when `mayHold`: the caller's promise that
// nothing reads or draws the screen, yields or ends the flight before the next
// tick or drawHeldHorizon.
void horizonTick(Game& game, HeldHorizon& line, bool mayHold);
// Draws the line held back, if any.
void drawHeldHorizon(Game& game, HeldHorizon& line);

}  // namespace vx
