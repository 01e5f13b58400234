#pragma once
// Carrier operations: the deck seen through the canopy, the catapult launch
// with its splash, and the touchdown and landing.

namespace vx {

struct Game;

void drawCarrierDeck(Game& game);
void catapultLaunch(Game& game);
void launchAirspeedStep(Game& game);
void splashIntoSea(Game& game);
// The splash's two pauses, each one frame: a band of water standing, a step
// of a bubble.
void longPause(Game& game);
void shortPause(Game& game);
void touchdown(Game& game);
void completeLanding(Game& game);

}  // namespace vx
