// The steam-catapult launch: twenty steps that each add to the airspeed, and
// the check that the throttle was opened far enough to fly off the bow.

#include <cstdint>

#include "carrier/carrier.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"
#include "game/game.h"

namespace vx {

namespace {
constexpr int kLaunchThrottleLimit = 264;  // 41 opening steps from idle
constexpr int kLaunchAirspeedStep = 4;
constexpr int kFirstRunLength = 20;
}  // namespace

void launchAirspeedStep(Game& game) {
  FlightState& f = game.flight;
  // No clamp here: twenty steps from 1 end at 81.
  f.airspeed = static_cast<std::int16_t>(f.airspeed + kLaunchAirspeedStep);
  game.pf.putBlock(0, 0, game.blocks.airspeedFaceBlock, PutMode::Copy);
  drawTableRow(game.pf, game.tables.airspeedNeedleTable, f.airspeed, 3);
}

void catapultLaunch(Game& game) {
  // The superstructure is cleared here, before the deck starts to move.
  for (int b = 0; b < kFirstRunLength; ++b) {
    launchAirspeedStep(game);
    // The five moving deck lines, the horizon and the centre line of step b go here.
  }
  // The second run, in which the bow passes under the aircraft, and the final
  // erase of the deck lines go here.
  if (game.flight.throttlePos > kLaunchThrottleLimit) splashIntoSea(game);
}

}  // namespace vx
