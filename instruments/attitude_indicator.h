#pragma once
// The attitude indicator: the horizon at a quarter size in its panel window,
// as a band of four lines that is never erased. Two of its pixels give the
// climb sense; the bank gives the turn direction.

namespace vx {

struct Game;

void updateAttitudeIndicator(Game& game);

}  // namespace vx
