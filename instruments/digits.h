#pragma once
// The drawn 3 x 5 digits of every panel readout, and the gun-rounds counter.

#include <array>
#include <string>

namespace vx {

struct Game;

using DigitPaths = std::array<std::string, 10>;

void setUpDigitPaths(Game& game);
void showGunRounds(Game& game);

}  // namespace vx
