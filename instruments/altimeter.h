#pragma once
// The altimeter: two needles and a ten-thousands digit are the height; every
// second pass it steps by the climb sense, and coming down to the deck's
// height starts the touchdown.

namespace vx {

struct Game;

void stepAltimeter(Game& game);
void drawAltimeter(Game& game);
void altDigitUp(Game& game);
void altDigitDown(Game& game);

}  // namespace vx
