#pragma once
// Carrier operations: the deck seen through the canopy, the catapult launch
// with its splash, and the touchdown and landing.

#include <cstdint>

namespace vx {

struct Game;

struct CarrierState {
  std::int16_t prevDx = 0;  // side of the last bubble of the splash
};

void drawCarrierDeck(Game& game);
void catapultLaunch(Game& game);
void launchAirspeedStep(Game& game);
void splashIntoSea(Game& game);
void touchdown(Game& game);
void completeLanding(Game& game);

}  // namespace vx
