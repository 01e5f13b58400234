#pragma once
// The drawn 3 x 5 digits of every panel readout, and the gun-rounds counter.

#include "game/digit_paths.h"

namespace vx {

struct Game;

void setUpDigitPaths(Game& game);
void showGunRounds(Game& game);

}  // namespace vx
