#pragma once
// The airspeed, climb and heading gauges, each refreshed on its own count of
// passes: the old needle goes by putting back the saved empty face.

namespace vx {

struct Game;

void updateAirspeedGauge(Game& game);
void updateClimbNeedle(Game& game);
void updateHeadingGauge(Game& game);

// True when the gauge's update this pass only counts the pass: it neither
// reads nor draws the screen.
bool airspeedGaugeIdle(const Game& game);
bool climbNeedleIdle(const Game& game);
bool headingGaugeIdle(const Game& game);

}  // namespace vx
