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
// A held line relies on it: a clear view is one of colour 0 throughout.
static_assert(kEraseColour == 0, "viewIsClear looks for the erase colour as colour 0");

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
  HeldHorizon none;
  horizonTick(game, none, nullptr);
}

void horizonTick(Game& game, HeldHorizon& line, StepIdle nextStepIdle) {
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
  // A line that only the next tick's erase would see need not be drawn: on a
  // view clear but for the line, the draw and the erase leave it clear. It is
  // held back where nothing else looks at the view before the next tick: no
  // combat or enemy step (the attitude indicator draws and reads its own face
  // alone), and the step after the tick idle. A line held was never drawn, so
  // the next tick has nothing to erase; its line is held in turn or drawn.
  bool& held = line.held;
  StrokeMemo& strokes = game.lineStrokes.view;
  if (!held && moved)
    viewLine(memory, strokes, f.prevHorizonX1, f.prevHorizonY1, f.prevHorizonX2, f.prevHorizonY2, kEraseColour);
  const bool viewAlone = f.combatMode == 0 && f.enemyHidden != 0;
  // A line that did not move stays drawn: nothing is won by holding it; nor
  // by holding a level one, a row drawn a few bytes at a time, for which the
  // look at the view costs more than it saves. A view found to hold more than
  // the line is not looked at again this pass.
  const bool sloped = f.horizonY1 != f.horizonY2;
  const bool mayHold = (held || moved) && sloped && viewAlone && nextStepIdle != nullptr && nextStepIdle(game);
  if (mayHold && !held && !line.viewSpoilt) {
    held = viewIsClear(memory);
    line.viewSpoilt = !held;
  } else {
    held = held && mayHold;
  }
  if (!held) viewLine(memory, strokes, f.horizonX1, f.horizonY1, f.horizonX2, f.horizonY2, kLineColour);

  // The combat step may end the flight by defeat; it does not come back then.
  if (f.combatMode != 0) combatStep(game);
  if (f.enemyHidden == 0) enemyStep(game);

  updateAttitudeIndicator(game);
  f.prevHorizonX1 = f.horizonX1;
  f.prevHorizonY1 = f.horizonY1;
  f.prevHorizonX2 = f.horizonX2;
  f.prevHorizonY2 = f.horizonY2;
}

void drawHeldHorizon(Game& game, HeldHorizon& line) {
  if (!line.held) return;
  line.held = false;
  const FlightState& f = game.flight;
  viewLine(game.pf.displayMemory(), game.lineStrokes.view, f.prevHorizonX1, f.prevHorizonY1, f.prevHorizonX2,
           f.prevHorizonY2, kLineColour);
}

}  // namespace vx
