// The airspeed, climb and heading gauges. Each counts passes and refreshes on
// its own period; the old needle goes by putting back the saved empty face.

#include <algorithm>
#include <string>

#include "game/game.h"
#include "game/panel.h"
#include "instruments/digits.h"
#include "instruments/gauges.h"
#include "instruments/instrument_tables.h"
#include "machine/number_text.h"
#include "platform/platform.h"

namespace vx {

namespace {

// True on the pass that completes a period, which starts the count again.
bool periodComplete(std::int16_t& count, std::int16_t period) {
  count = static_cast<std::int16_t>(count + 1);
  if (count != period) return false;
  count = 0;
  return true;
}

constexpr int kLevelHorizonRow = 95;
constexpr int kAirspeedMax = 100, kAirspeedMin = 1;

constexpr int kClimbTopRow = 8, kClimbBottomRow = 28;  // the needle's stops

constexpr int kHeadingRows = 68;
constexpr float kDegreesPerHeadingRow = 5.29411765f;
}  // namespace

void updateAirspeedGauge(Game& game) {
  GaugeState& g = game.gauges;
  if (!periodComplete(g.airspeedRefreshCount, g.airspeedPeriod)) return;
  FlightState& f = game.flight;
  // The pitch factor is the single-precision 0.1, the sum formed in double:
  // 50 - 0.1f * 5 is 49.4999999925 and rounds to 49, not 50.
  const double pitchFactor = static_cast<double>(0.1f);
  const double speed = 2.0 * (kIdleThrottle - f.throttlePos) - pitchFactor * (f.horizonY - kLevelHorizonRow);
  f.airspeed = toInt16(speed);
  if (f.airspeed > kAirspeedMax) f.airspeed = kAirspeedMax;
  if (f.airspeed < kAirspeedMin) f.airspeed = kAirspeedMin;
  game.pf.putBlock(panel::kAirspeedFace.left, panel::kAirspeedFace.top, game.blocks.airspeedFaceBlock, PutMode::Copy);
  drawTableRow(game.pf, game.tables.airspeedNeedleTable, f.airspeed, 3);
}

void updateClimbNeedle(Game& game) {
  GaugeState& g = game.gauges;
  if (!periodComplete(g.vsiRefreshCount, g.vsiPeriod)) return;
  FlightState& f = game.flight;
  // At a stop the needle is left alone. Below airspeed 10 the climb sense is
  // -2, a step of two rows: it too stops the needle at the bottom row.
  if (f.vsiIndex >= kClimbBottomRow && f.climbSense < 0) return;
  if (f.vsiIndex <= kClimbTopRow && f.climbSense > 0) return;
  game.pf.putBlock(panel::kClimbFace.left, panel::kClimbFace.top, game.blocks.climbFaceBlock, PutMode::Copy);
  f.vsiIndex = static_cast<std::int16_t>(std::clamp(f.vsiIndex - f.climbSense, kClimbTopRow, kClimbBottomRow));
  drawTableRow(game.pf, game.tables.climbNeedleTable, f.vsiIndex, 0);
}

void updateHeadingGauge(Game& game) {
  GaugeState& g = game.gauges;
  if (!periodComplete(g.headingRefreshCount, g.headingPeriod)) return;
  FlightState& f = game.flight;
  f.headingIndex = static_cast<std::int16_t>(f.headingIndex + f.turnDir);
  if (f.headingIndex > kHeadingRows) f.headingIndex = 1;
  if (f.headingIndex < 1) f.headingIndex = kHeadingRows;
  Platform& pf = game.pf;
  pf.putBlock(panel::kHeadingFace.left, panel::kHeadingFace.top, game.blocks.headingFaceBlock, PutMode::Copy);
  drawTableRow(pf, game.tables.headingNeedleTable, f.headingIndex, 3);

  // Row 1 would read 5; it is north.
  f.headingDeg = toInt16(static_cast<double>(static_cast<float>(f.headingIndex) * kDegreesPerHeadingRow));
  if (f.headingDeg == 5) f.headingDeg = 0;
  g.headingText = numberText(f.headingDeg);

  // Three digits with leading zeros; the heading is 0..360.
  showReadout(game, panel::kHeading, readoutDigits(f.headingDeg, panel::kHeadingDigits));
}

}  // namespace vx
