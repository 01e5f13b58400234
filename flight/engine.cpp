// The engine: throttle bar, RPM and fuel needles, temperature bar, gear
// lights, and the minute clock that burns the fuel, heats or cools the engines
// and counts the elapsed time. Each limit is checked before its value steps.

#include <algorithm>
#include <string>

#include "flight/engine.h"
#include "game/game.h"
#include "game/panel.h"
#include "game/transfers.h"
#include "instruments/digits.h"
#include "instruments/instrument_tables.h"
#include "machine/number_text.h"
#include "platform/platform.h"
#include "sound/speaker.h"

namespace vx {

namespace {

constexpr int kOverRevved = 1, kOverheated = 2, kOutOfFuel = 3;

constexpr int kHotThrottle = 265;   // the bar draws hot (colour 2) below this column
constexpr int kOverRevLimit = 252;  // an opening step below this column over-revs
constexpr int kToneStep = 10;

constexpr int kColdTemp = 16;
constexpr int kHotTemp = 60;        // the bar draws hot above this column
constexpr int kOverheatLimit = 68;  // a rising step above this column overheats

constexpr int kRpmIdleRow = 23;
constexpr int kLastFuelRow = 22;  // a step beyond it finds the tanks empty

constexpr int kHotColour = 2;

// A pixel that closes the gap the slanted segments leave where the bar's edge
// drops a row. A hot one is colour 2 when opening (rising), 0 when closing.
struct PatchPixel {
  int at;  // the bar's tip column before the step
  int x, y;
  bool hot;
};

constexpr PatchPixel kThrottlePatches[] = {
    {305, 305, 185, false}, {303, 303, 184, false}, {301, 301, 183, false}, {297, 298, 182, false},
    {295, 296, 181, false}, {292, 293, 180, false}, {290, 291, 179, false}, {288, 289, 178, false},
    {285, 286, 177, false}, {283, 284, 176, false}, {280, 281, 175, false}, {278, 279, 174, false},
    {276, 277, 173, false}, {273, 274, 172, false}, {271, 272, 171, false}, {268, 269, 170, false},
    {266, 267, 169, false}, {265, 265, 168, false}, {261, 262, 167, true},  {259, 260, 166, true},
    {256, 257, 165, true},  {254, 255, 164, true},  {252, 253, 163, true},
};

constexpr PatchPixel kTempPatches[] = {
    {16, 16, 183, false}, {18, 18, 182, false}, {20, 20, 181, false}, {24, 23, 180, false}, {26, 25, 179, false},
    {28, 27, 178, false}, {31, 30, 177, false}, {33, 32, 176, false}, {35, 34, 175, false}, {38, 37, 174, false},
    {40, 39, 173, false}, {43, 42, 172, false}, {45, 44, 171, false}, {46, 46, 170, false}, {50, 49, 169, false},
    {52, 51, 168, false}, {54, 53, 167, false}, {57, 56, 166, false}, {59, 58, 165, false}, {61, 60, 164, false},
    {64, 63, 163, true},  {66, 65, 162, true},  {68, 67, 161, true},
};

template <std::size_t N>
void setPatchPixel(Platform& pf, const PatchPixel (&patches)[N], int at, int plainColour, bool rising) {
  const auto* patch =
      std::find_if(std::begin(patches), std::end(patches), [&](const PatchPixel& p) { return p.at == at; });
  if (patch == std::end(patches)) return;
  const int colour = patch->hot ? (rising ? kHotColour : 0) : plainColour;
  pf.setPixel(patch->x, patch->y, colour);
}

[[noreturn]] void crash(Game& game, int reason) {
  game.flight.crashReason = static_cast<std::int16_t>(reason);
  throw CrashTransfer{};
}

// The scale arc and the hub of a round gauge, redrawn over an erased needle.
void redrawDial(Game& game, int cx, int pivotY) {
  Platform& pf = game.pf;
  pf.drawArc(cx, pivotY + 3, 12, 1, static_cast<double>(0.7f), static_cast<double>(2.5f));
  pf.drawArc(cx, pivotY, 2, 3, static_cast<double>(0.1f), static_cast<double>(2.0f * game.flight.piValue));
}

constexpr int kRpmPivotX = 72, kFuelPivotX = 248, kDialPivotY = 192;

}  // namespace

void moveThrottle(Game& game) {
  FlightState& f = game.flight;
  EngineState& e = game.engine;
  Platform& pf = game.pf;
  const int p = f.throttlePos;
  const int s = f.throttleStep;
  if (p == kIdleThrottle && s == -1) return;  // already closed
  e.throttleColour = s == -1 ? 0 : 1;
  if (f.soundOn == 1) {
    f.engineToneDivisor = static_cast<std::int16_t>(f.engineToneDivisor - kToneStep * s);
    speakerTone(pf, f.engineToneDivisor);
  }
  // One slanted column of the bar, from row r(p) at column p to r(p) - 5 at p + 1.
  const float column = static_cast<float>(p);
  const int colour = (p < kHotThrottle && s == 1) ? kHotColour : e.throttleColour;
  pf.drawLine(p, pixelCoordinate(static_cast<double>(0.4182f * column + 59.0308f)), p + 1,
              pixelCoordinate(static_cast<double>(0.4182f * (column + 1.0f) + 53.6126f)), colour);
  // The tone and the bar have already changed when the engines over-rev.
  if (p < kOverRevLimit && s == 1) crash(game, kOverRevved);
  f.throttlePos = static_cast<std::int16_t>(p - s);
  setPatchPixel(pf, kThrottlePatches, p, e.throttleColour, s == 1);
  e.rpmStep = static_cast<std::int16_t>(-s);
  moveRpmNeedle(game);
}

void moveRpmNeedle(Game& game) {
  FlightState& f = game.flight;
  const int step = game.engine.rpmStep;
  // A counter of throttle steps held to rows 1..23, not a picture of the bar.
  if ((f.rpmIndex >= kRpmIdleRow && step > 0) || (f.rpmIndex < 2 && step < 0)) return;
  drawTableRow(game.pf, game.tables.rpmNeedleTable, f.rpmIndex, 0);
  redrawDial(game, kRpmPivotX, kDialPivotY);
  f.rpmIndex = static_cast<std::int16_t>(f.rpmIndex + step);
  drawTableRow(game.pf, game.tables.rpmNeedleTable, f.rpmIndex, 3);
}

void stepEngineTemp(Game& game) {
  FlightState& f = game.flight;
  EngineState& e = game.engine;
  Platform& pf = game.pf;
  const int t = f.engineTemp;
  // An opening key heats, a closing key cools, whatever the random half says.
  const int coin = static_cast<int>(2.0f * pf.randomUnit());
  e.engineTempDir = f.throttleStep + coin > 0 ? 1 : -1;
  if (t == kColdTemp && e.engineTempDir == -1) return;
  e.engineTempColour = e.engineTempDir == -1 ? 0 : 1;
  // One slanted column of the bar, from row q(t) at column t to q(t) - 5 at t - 1.
  const float column = static_cast<float>(t);
  const int colour = (t > kHotTemp && e.engineTempDir == 1) ? kHotColour : e.engineTempColour;
  pf.drawLine(t, pixelCoordinate(static_cast<double>(193.3885f - 0.4259f * column)), t - 1,
              pixelCoordinate(static_cast<double>(187.9626f - 0.4259f * (column - 1.0f))), colour);
  if (t > kOverheatLimit && e.engineTempDir == 1) crash(game, kOverheated);
  f.engineTemp = static_cast<std::int16_t>(t + e.engineTempDir);
  setPatchPixel(pf, kTempPatches, t, e.engineTempColour, e.engineTempDir == 1);
}

void stepFuel(Game& game) {
  FlightState& f = game.flight;
  game.engine.fuelStep = 1;
  if (f.fuelIndex > kLastFuelRow) crash(game, kOutOfFuel);
  drawTableRow(game.pf, game.tables.fuelNeedleTable, f.fuelIndex, 0);
  redrawDial(game, kFuelPivotX, kDialPivotY);
  f.fuelIndex = static_cast<std::int16_t>(f.fuelIndex + game.engine.fuelStep);
  drawTableRow(game.pf, game.tables.fuelNeedleTable, f.fuelIndex, 3);
}

void toggleGear(Game& game) {
  FlightState& f = game.flight;
  int colour = panel::kLampDark;
  if (f.gearUp == 1) {
    f.gearUp = 0;
    colour = panel::kLampLit;  // the gear is down
  } else {
    f.gearUp = 1;
  }
  for (const panel::Lamp& lamp : panel::kGearLamps) game.pf.floodFill(lamp.x, lamp.y, colour, panel::kLampBorder);
}

void minuteClock(Game& game) {
  FlightState& f = game.flight;
  EngineState& e = game.engine;
  Platform& pf = game.pf;
  f.frameCount = static_cast<std::int16_t>(f.frameCount + 1);
  if (f.frameCount % 50 == 0 && f.combatMode == 1 && f.enemyHidden == 1) f.enemyHidden = 0;
  if (f.frameCount != e.clockPeriod) return;
  f.frameCount = 0;

  // "hh:mm:ss": the minutes are characters 4 and 5.
  const std::string time = pf.clockTime();
  e.clockMinute = toInt16(leadingNumber(time.size() >= 5 ? std::string_view(time).substr(3, 2) : ""));
  if (e.clockMinute == e.lastClockMinute) return;

  stepEngineTemp(game);  // in the direction of the last throttle key
  e.lastClockMinute = e.clockMinute;
  // Cleared before the fuel steps: tanks found empty leave the clock blank.
  clearReadout(pf, panel::kClockHours);
  clearReadout(pf, panel::kClockMinutes);
  stepFuel(game);

  e.elapsedMinUnits = static_cast<std::int16_t>(e.elapsedMinUnits + 1);
  if (e.elapsedMinUnits == 10) {
    e.elapsedMinUnits = 0;
    e.elapsedMinTens = static_cast<std::int16_t>(e.elapsedMinTens + 1);
  }
  if (e.elapsedMinTens == 6) {
    e.elapsedMinUnits = 0;
    e.elapsedMinTens = 0;
    e.elapsedHours = static_cast<std::int16_t>(e.elapsedHours + 1);
  }
  if (e.elapsedHours == 10) e.elapsedHours = 0;

  writeReadout(game, panel::kClockHours, readoutDigits(e.elapsedHours, 1));
  writeReadout(game, panel::kClockMinutes, readoutDigits(e.elapsedMinTens * 10 + e.elapsedMinUnits, 2));
}

}  // namespace vx
