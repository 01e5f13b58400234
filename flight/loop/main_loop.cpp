#include "flight/loop/main_loop.h"

#include "carrier/carrier.h"
#include "combat/combat.h"
#include "flight/engine.h"
#include "flight/horizon.h"
#include "flight/stick.h"
#include "game/game.h"
#include "game/transfers.h"
#include "instruments/altimeter.h"
#include "instruments/gauges.h"
#include "map/map.h"
#include "platform/platform.h"

namespace vx {

namespace {

bool is(const std::string& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

// The key dispatch, in its order. Standing on the deck after a landing, only
// the keys before the on-deck test act.
void dispatchKey(Game& game, const std::string& key) {
  if (key == "2") return stickClimb(game);
  if (key == "9") return throttleUpKey(game);
  if (key == "3") return throttleDownKey(game);
  if (is(key, 'Q')) throw DebriefingTransfer{};
  if (game.flight.onDeck == 1) return;
  if (key == "4") return stickLeft(game);
  if (key == "6") return stickRight(game);
  if (key == "8") return stickDive(game);
  if (key == " ") return fireGun(game);
  if (is(key, 'X')) return fireRightSidewinder(game);
  if (is(key, 'Z')) return fireLeftSidewinder(game);
  if (is(key, 'C')) return toggleCombatMode(game);
  if (is(key, 'G')) return toggleGear(game);
  if (is(key, 'S')) return toggleMissileMode(game);
  if (is(key, 'M')) return zoomMapIn(game);
  if (is(key, 'N')) return zoomMapOut(game);
}

}  // namespace

void throttleUpKey(Game& game) {
  game.flight.throttleStep = 1;
  moveThrottle(game);
  stepEngineTemp(game);
}

void throttleDownKey(Game& game) {
  game.flight.throttleStep = -1;
  moveThrottle(game);
  stepEngineTemp(game);
}

void runPass(Game& game) {
  Platform& pf = game.pf;
  game.loop.key = pf.pollKey();
  // Only the first key of a pass counts; what was typed faster is lost.
  pf.discardKeys();
  if (!game.loop.key.empty()) dispatchKey(game, game.loop.key);
  if (game.flight.onDeck == 1) return;
  horizonTick(game);
  minuteClock(game);
  horizonTick(game);
  updateAirspeedGauge(game);
  horizonTick(game);
  if (stepAltimeter(game)) touchdown(game);
  horizonTick(game);
  updateClimbNeedle(game);
  horizonTick(game);
  updateHeadingGauge(game);
  horizonTick(game);
  updateMapPosition(game);
}

void mainLoop(Game& game) {
  for (;;) {
    try {
      runPass(game);
    } catch (const RestartPassTransfer&) {
      // A good landing: the next pass begins at the top with the aircraft on the deck.
    }
    game.pf.passEnd();
  }
}

}  // namespace vx
