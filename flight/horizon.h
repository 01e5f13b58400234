#pragma once
// The horizon tick: integrates roll and pitch, redraws the horizon across the
// view, runs the combat and enemy steps when active, and ends with the
// attitude indicator. Six ticks make a pass.

namespace vx {

struct Game;

void horizonTick(Game& game);

}  // namespace vx
