// The touchdown: the altimeter has come down to the deck's height and the
// attitude and the gear decide between a landing and a crash.

#include "carrier/carrier.h"
#include "carrier/touchdown_judge.h"
#include "game/game.h"
#include "game/transfers.h"

namespace vx {

namespace {
constexpr int kSteepRow = 80;        // a horizon above this row: the nose too low
constexpr float kFullTurn = 6.283f;  // the turn the bank is integrated in
constexpr float kLevelLeft = 0.1f;   // a bank below this counts as level...
constexpr float kLevelRight = 6.1f;  // ...and one above this (a small right bank)
constexpr int kTooFast = 4, kGearUp = 5, kWingtips = 6;

// After a pitch wrap the bank can stand below 0 (or above a full turn) until
// the next tick brings it back; judged as it stands, -0.64 would read as level.
float withinOneTurn(float angle) {
  while (angle < 0.0f) angle += kFullTurn;
  while (angle > kFullTurn) angle -= kFullTurn;
  return angle;
}
}  // namespace

int touchdownCrashReason(int horizonY, float rollAngle, int gearUp) {
  if (horizonY < kSteepRow) return kTooFast;
  // Row 80 itself is not too fast and lands like row 81.
  const float bank = withinOneTurn(rollAngle);
  if (bank < kLevelLeft || bank > kLevelRight) return gearUp != 0 ? kGearUp : 0;
  return kWingtips;
}

void touchdown(Game& game) {
  const FlightState& f = game.flight;
  const int reason = touchdownCrashReason(f.horizonY, f.rollAngle, f.gearUp);
  if (reason == 0) completeLanding(game);  // does not come back
  game.flight.crashReason = static_cast<std::int16_t>(reason);
  throw CrashTransfer{};
}

}  // namespace vx
