#pragma once
// The altimeter: two needles and a ten-thousands digit are the height; every
// second pass it steps by the climb sense. Coming down to the deck's height
// it reports that instead, needles untouched, and the main loop starts the
// touchdown.

namespace vx {

struct Game;

// True when this step came down to the deck: the touchdown is the caller's.
[[nodiscard]] bool stepAltimeter(Game& game);
void drawAltimeter(Game& game);
void altDigitUp(Game& game);
void altDigitDown(Game& game);

}  // namespace vx
