#pragma once
// Carrier operations: the deck seen through the canopy, the catapult launch
// with its splash, and the touchdown and landing.

namespace vx {

struct Game;

void drawCarrierDeck(Game& game);
void catapultLaunch(Game& game);
void launchAirspeedStep(Game& game);
void splashIntoSea(Game& game);
void touchdown(Game& game);
void completeLanding(Game& game);

}  // namespace vx
