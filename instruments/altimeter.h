#pragma once
// The altimeter: two needles and a ten-thousands digit are the height; every
// second pass it steps by the climb sense, and coming down to the deck's
// height starts the touchdown.

#include <cstdint>

namespace vx {

struct Game;

struct AltimeterState {
  std::int16_t altRefreshPeriod = 2;
  std::int16_t altRefreshCount = 0;
};

void stepAltimeter(Game& game);
void drawAltimeter(Game& game);
void altDigitUp(Game& game);
void altDigitDown(Game& game);

}  // namespace vx
