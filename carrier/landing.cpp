// A good landing: the aircraft is re-armed and refuelled, the deck rolls out
// under it and slows to a stop, and it stands on the deck until key 2.

#include <array>

#include "carrier/carrier.h"
#include "carrier/carrier_pace.h"
#include "flight/engine.h"
#include "game/game.h"
#include "game/panel.h"
#include "game/transfers.h"
#include "instruments/altimeter.h"
#include "instruments/digits.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {
constexpr int kErase = 0, kStripe = 1;
// Odd: the gun, two rounds a burst, stops at the last round.
constexpr std::int16_t kRoundsAfterLanding = 999;
constexpr std::int16_t kSidewindersAfterLanding = 4;

// The deck's stripes: set A flashes by, set B is the deck under the aircraft.
constexpr std::array<int, 6> kStripesA = {95, 97, 101, 109, 125, 150};
constexpr std::array<int, 5> kStripesB = {96, 99, 105, 117, 137};
constexpr int kRollOutPasses = 5;
constexpr int kPauseStripe = 137;  // its repeated erase is the pause between passes
constexpr int kPauseErasesPerPass = 5;

// The stripes run to column 320; the view ends at 319.
void stripe(Game& game, int row, int colour) { viewLine(game.pf.displayMemory(), 0, row, 320, row, colour); }

template <std::size_t N>
void stripes(Game& game, const std::array<int, N>& rows, int colour) {
  for (const int row : rows) stripe(game, row, colour);
}

// The stripes seem to run toward the viewer and slow down: the pause after
// each pass grows with the pass.
void rollOut(Game& game) {
  Platform& pf = game.pf;
  for (int pass = 1; pass <= kRollOutPasses; ++pass) {
    stripes(game, kStripesA, kStripe);
    pf.frame(kRollOutStripesMs);
    stripes(game, kStripesA, kErase);
    stripes(game, kStripesB, kStripe);
    pf.frame(kRollOutStripesMs);
    for (const int row : kStripesB)
      if (row != kPauseStripe) stripe(game, row, kErase);
    const int erases = kPauseErasesPerPass * pass;
    for (int i = 0; i < erases; ++i) stripe(game, kPauseStripe, kErase);
    pf.frame(erases * kRollOutPauseUnitMs);
  }
  // The deck under the stopped aircraft stays.
  stripes(game, kStripesB, kStripe);
}
}  // namespace

void completeLanding(Game& game) {
  FlightState& f = game.flight;
  WeaponState& w = game.weapons;
  f.onDeck = 1;
  f.enemyHidden = 1;
  f.rollAngle = 0.0f;
  f.pitchRate = 0.0f;
  // The needle shown goes before the tank is filled.
  drawTableRow(game.pf, game.tables.fuelNeedleTable, f.fuelIndex, 0);
  f.fuelIndex = 1;
  w.gunRounds = kRoundsAfterLanding;
  w.leftSidewinders = kSidewindersAfterLanding;
  w.rightSidewinders = kSidewindersAfterLanding;
  f.altFineIndex = 1;
  f.altCoarseIndex = 1;
  // The enemy leaves the sky; combat mode and its clocks stay as they are.
  eraseEnemy(game.pf.displayMemory(), game.combat.enemyDrawnX, game.combat.enemyDrawnY);
  showGunRounds(game);
  showReadout(game, panel::kLeftSidewinders, readoutDigits(w.leftSidewinders, 1));
  showReadout(game, panel::kRightSidewinders, readoutDigits(w.rightSidewinders, 1));
  stepFuel(game);
  drawAltimeter(game);
  viewLine(game.pf.displayMemory(), f.prevHorizonX1, f.prevHorizonY1, f.prevHorizonX2, f.prevHorizonY2, kErase);
  rollOut(game);
  throw RestartPassTransfer{};
}

}  // namespace vx
