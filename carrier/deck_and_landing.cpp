// The deck picture, the splash and the landing come with the carrier issue.
// Until then the touchdown ends the flight as the quit key does, and a launch
// with too little throttle goes straight to the debriefing.
#include "carrier/carrier.h"
#include "game/transfers.h"

namespace vx {

void drawCarrierDeck(Game&) {}
void splashIntoSea(Game&) { throw DebriefingTransfer{}; }
void touchdown(Game&) { throw DebriefingTransfer{}; }
void completeLanding(Game&) { throw RestartPassTransfer{}; }

}  // namespace vx
