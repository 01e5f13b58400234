#pragma once
// The attitude indicator: the horizon at a quarter size in its panel window,
// as a band of four lines that is never erased. Two of its pixels give the
// climb sense; the bank gives the turn direction.

#include <cstdint>

namespace vx {

struct Game;

struct AttitudeIndicatorState {
  std::int16_t adiX1 = 0, adiY1 = 147, adiX2 = 0, adiY2 = 147;
  std::int16_t adiOffsetX = 0, adiOffsetY = 0;
  std::int16_t adiSwap = 0;
  std::int16_t adiColourA = 1;
  std::int16_t adiColourB = 2;
};

void updateAttitudeIndicator(Game& game);

}  // namespace vx
