#pragma once
// The airspeed, climb and heading gauges, each refreshed on its own count of
// passes: the old needle goes by putting back the saved empty face.

namespace vx {

struct Game;

void updateAirspeedGauge(Game& game);
void updateClimbNeedle(Game& game);
void updateHeadingGauge(Game& game);

}  // namespace vx
