#include "flight/horizon.h"

#include <cmath>

#include "combat/combat.h"
#include "flight/horizon_ends.h"
#include "game/game.h"
#include "instruments/attitude_indicator.h"
#include "machine/number_text.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {

constexpr float kFullTurn = 6.283f;
constexpr std::int16_t kUpperPitchWrap = 400;
constexpr std::int16_t kLowerPitchWrap = -200;

// Near the vertical the tangent is replaced by a fixed steep slope (positive in
// both bands), which draws the line almost straight down through column 160.
constexpr float kFirstVerticalLow = 1.56f, kFirstVerticalHigh = 1.58f;
constexpr float kSecondVerticalLow = 4.70f, kSecondVerticalHigh = 4.72f;
constexpr float kVerticalSlope = 100.0f;

constexpr float kLevelThreshold = 0.01f;
constexpr int kEraseColour = 0;
constexpr int kLineColour = 1;

constexpr int kSkillTicks = 10;  // the pitch steps every 10 - skillLevel ticks

void integrateRoll(FlightState& f) {
  f.rollAngle += f.rollRate;
  if (f.rollAngle > kFullTurn) f.rollAngle -= kFullTurn;
  if (f.rollAngle < 0.0f) f.rollAngle += kFullTurn;
}

// Over the top of a loop or through its bottom the horizon re-enters from the
// other side of the picture and the bank turns by half a circle. The angle may
// stay below 0 until the next tick's roll step.
void wrapPitch(FlightState& f) {
  if (f.horizonY > kUpperPitchWrap) {
    f.horizonY = kLowerPitchWrap;
    f.rollAngle -= f.piValue;
  }
  if (f.horizonY < kLowerPitchWrap) {
    f.horizonY = kUpperPitchWrap;
    f.rollAngle -= f.piValue;
  }
}

float slopeOf(float rollAngle) {
  const bool firstBand = rollAngle > kFirstVerticalLow && rollAngle < kFirstVerticalHigh;
  const bool secondBand = rollAngle > kSecondVerticalLow && rollAngle < kSecondVerticalHigh;
  if (firstBand || secondBand) return kVerticalSlope;
  return std::tan(rollAngle);
}

void stepPitch(FlightState& f) {
  if (f.pitchTickCount == kSkillTicks - f.skillLevel) {
    const float moved = static_cast<float>(f.horizonY) + f.pitchRate;
    f.horizonY = toInt16(static_cast<double>(moved));
    f.pitchTickCount = 0;
  }
  f.pitchTickCount = static_cast<std::int16_t>(f.pitchTickCount + 1);
}

void computeEnds(FlightState& f) {
  if (std::fabs(f.horizonSlope) < kLevelThreshold) {
    // The columns stay as the last sloping line left them: 0 and 319 unless
    // that line was cut at row 0 or 199.
    f.horizonY1 = f.horizonY;
    f.horizonY2 = f.horizonY;
    return;
  }
  const HorizonEnds ends = slopedHorizonEnds(f.horizonY, f.horizonSlope);
  f.horizonX1 = ends.x1;
  f.horizonY1 = ends.y1;
  f.horizonX2 = ends.x2;
  f.horizonY2 = ends.y2;
}

}  // namespace

void horizonTick(Game& game) {
  FlightState& f = game.flight;
  integrateRoll(f);
  wrapPitch(f);
  f.horizonSlope = slopeOf(f.rollAngle);
  stepPitch(f);
  computeEnds(f);

  DisplayMemory& memory = game.pf.displayMemory();
  // A line that did not move is drawn over itself: erasing it first would
  // only clear the very pixels that the draw sets again.
  const bool moved = f.prevHorizonX1 != f.horizonX1 || f.prevHorizonY1 != f.horizonY1 ||
                     f.prevHorizonX2 != f.horizonX2 || f.prevHorizonY2 != f.horizonY2;
  StrokeMemo& strokes = game.lineStrokes.view;
  if (moved)
    viewLine(memory, strokes, f.prevHorizonX1, f.prevHorizonY1, f.prevHorizonX2, f.prevHorizonY2, kEraseColour);
  viewLine(memory, strokes, f.horizonX1, f.horizonY1, f.horizonX2, f.horizonY2, kLineColour);

  // The combat step may end the flight by defeat; it does not come back then.
  if (f.combatMode != 0) combatStep(game);
  if (f.enemyHidden == 0) enemyStep(game);

  updateAttitudeIndicator(game);
  f.prevHorizonX1 = f.horizonX1;
  f.prevHorizonY1 = f.horizonY1;
  f.prevHorizonX2 = f.horizonX2;
  f.prevHorizonY2 = f.horizonY2;
}

}  // namespace vx
