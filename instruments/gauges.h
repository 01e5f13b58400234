#pragma once
// The airspeed, climb and heading gauges, each refreshed on its own count of
// passes: the old needle goes by putting back the saved empty face.

#include <cstdint>
#include <string>

namespace vx {

struct Game;

struct GaugeState {
  std::int16_t airspeedPeriod = 5;
  std::int16_t airspeedRefreshCount = 0;
  std::int16_t vsiPeriod = 2;
  std::int16_t vsiRefreshCount = 0;
  std::int16_t headingPeriod = 5;
  std::int16_t headingRefreshCount = 0;
  std::string headingText;
};

void updateAirspeedGauge(Game& game);
void updateClimbNeedle(Game& game);
void updateHeadingGauge(Game& game);

}  // namespace vx
