// The altimeter: the long needle steps one row by the climb sense, the short
// one a row for every ten of the long one, the digit once per turn of the
// short one. The needles and the digit are the height; coming back to the
// deck's height is reported to the main loop.

#include "instruments/altimeter.h"
#include "game/game.h"
#include "game/panel.h"
#include "instruments/digits.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"

namespace vx {

namespace {
constexpr int kLongRows = 102;
constexpr int kShortRows = 101;
constexpr int kDeckFineRow = 2;         // the long needle's row at the deck's height
constexpr int kTouchdownShortRow = 95;  // the short needle near the top of its turn
constexpr int kHighestDigit = 9;

// Puts back the face and writes the new ten-thousands digit into it.
void redrawDigit(Game& game) {
  Platform& pf = game.pf;
  PixelBlock& face = game.blocks.altimeterFaceBlock;
  constexpr panel::Box kFace = panel::kAltimeterFace, kDigit = panel::kAltimeterDigitBox;
  pf.putBlock(kFace.left, kFace.top, face, PutMode::Copy);
  pf.fillBox(kDigit.left, kDigit.top, kDigit.right, kDigit.bottom, 0);
  writeDigits(game, panel::kAltimeterDigitX, panel::kAltimeterDigitY, readoutDigits(game.flight.altTenThousands, 1));
  // The face put back from now on shows the new digit.
  pf.grabBlock(kFace.left, kFace.top, kFace.right, kFace.bottom, face);
}
}  // namespace

bool stepAltimeter(Game& game) {
  AltimeterState& a = game.altimeter;
  a.altRefreshCount = static_cast<std::int16_t>(a.altRefreshCount + 1);
  if (a.altRefreshCount != a.altRefreshPeriod) return false;
  a.altRefreshCount = 0;

  FlightState& f = game.flight;
  const int c = f.climbSense;
  f.altFineIndex = static_cast<std::int16_t>(f.altFineIndex + c);
  if (f.altFineIndex == kDeckFineRow && c < 0 && f.altTenThousands == 0 && f.altCoarseIndex >= kTouchdownShortRow)
    return true;
  // Going up the long needle passes row 1; going down it skips from 2 to 102.
  if (f.altFineIndex > kLongRows && c > 0) f.altFineIndex = 1;
  if (f.altFineIndex <= 1 && c < 0) f.altFineIndex = kLongRows;
  if (f.altFineIndex % 10 == 0) f.altCoarseIndex = static_cast<std::int16_t>(f.altCoarseIndex + c);
  if (f.altCoarseIndex > kShortRows && c > 0) altDigitUp(game);
  if (f.altCoarseIndex <= 2 && c < 0) altDigitDown(game);
  drawAltimeter(game);
  return false;
}

void drawAltimeter(Game& game) {
  FlightState& f = game.flight;
  if (f.altCoarseIndex < 1 || f.altCoarseIndex > kShortRows) f.altCoarseIndex = 1;
  Platform& pf = game.pf;
  pf.putBlock(panel::kAltimeterFace.left, panel::kAltimeterFace.top, game.blocks.altimeterFaceBlock, PutMode::Copy);
  drawTableRow(pf, game.tables.altLongNeedleTable, f.altFineIndex, 3);
  drawTableRow(pf, game.tables.altShortNeedleTable, f.altCoarseIndex, 3);
}

void altDigitUp(Game& game) {
  FlightState& f = game.flight;
  f.altCoarseIndex = 1;
  if (f.altTenThousands >= kHighestDigit) return;  // the needles turn on, the digit stays
  f.altTenThousands = static_cast<std::int16_t>(f.altTenThousands + 1);
  redrawDigit(game);
}

void altDigitDown(Game& game) {
  FlightState& f = game.flight;
  f.altCoarseIndex = kShortRows;
  if (f.altTenThousands <= 0) return;
  f.altTenThousands = static_cast<std::int16_t>(f.altTenThousands - 1);
  redrawDigit(game);
}

}  // namespace vx
