#include "instruments/attitude_indicator.h"

#include <cstdlib>

#include "game/game.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {

// The whole screen maps onto the window at a quarter of its size, moved by
// these whole offsets.
constexpr int kOffsetX = 85;
constexpr int kOffsetY = 122;

// Left of this bank the heading turns down, from it on up.
constexpr float kHalfTurn = 3.14f;
// Scaled end rows closer than this count as a level line: the heading holds.
constexpr int kLevelRows = 10;

// The two pixels read for the climb sense.
constexpr int kTestX = 122;
constexpr int kUpperTestY = 146;
constexpr int kLowerTestY = 148;

constexpr int kSkyColour = 1;
constexpr int kGroundColour = 2;
constexpr std::int16_t kStalledSense = -2;
constexpr std::int16_t kStallAirspeed = 10;

struct Stacking {
  float below;  // applies to roll angles below this one
  std::int16_t offsetX;
  std::int16_t offsetY;
  std::int16_t swap;
};

// How the four lines of the band are stacked, and whether the sky and ground
// colours change sides, by bank: near level and inverted the band is stacked
// vertically, steeply banked side by side.
constexpr Stacking kStackings[] = {
    {0.78f, 0, 1, 0},
    {2.35f, 1, 0, 1},
    {3.92f, 0, 1, 1},
    {5.49f, 1, 0, 0},
};
constexpr Stacking kLastStacking = {0.0f, 0, 1, 0};

const Stacking& stackingFor(float rollAngle) {
  for (const Stacking& stacking : kStackings) {
    if (rollAngle < stacking.below) return stacking;
  }
  return kLastStacking;
}

// value / 4 + offset rounded to the nearest whole number, a half to the even
// one, as the number forms round 0.25 * value + offset; in whole numbers, for
// four times the result is one. No 16-bit value takes it out of range.
std::int16_t scaled(std::int16_t value, int offset) {
  const int quarters = value + 4 * offset;
  const int whole = quarters >> 2;  // rounded down
  const int part = quarters & 3;
  const bool up = part == 3 || (part == 2 && (whole & 1) != 0);
  return static_cast<std::int16_t>(whole + (up ? 1 : 0));
}

}  // namespace

void updateAttitudeIndicator(Game& game) {
  FlightState& f = game.flight;
  AttitudeIndicatorState& a = game.adi;

  a.adiSwap = 0;
  a.adiX1 = scaled(f.horizonX1, kOffsetX);
  a.adiX2 = scaled(f.horizonX2, kOffsetX);
  a.adiY1 = scaled(f.horizonY1, kOffsetY);
  a.adiY2 = scaled(f.horizonY2, kOffsetY);

  f.turnDir = f.rollAngle < kHalfTurn ? -1 : 1;
  if (std::abs(std::abs(a.adiY1) - std::abs(a.adiY2)) < kLevelRows) f.turnDir = 0;

  const Stacking& stacking = stackingFor(f.rollAngle);
  a.adiOffsetX = stacking.offsetX;
  a.adiOffsetY = stacking.offsetY;
  a.adiSwap = stacking.swap;

  a.adiColourA = a.adiSwap == 1 ? kGroundColour : kSkyColour;
  a.adiColourB = a.adiSwap == 1 ? kSkyColour : kGroundColour;

  // The band is never erased: it sweeps the window into a picture of sky and ground.
  DisplayMemory& memory = game.pf.displayMemory();
  adiBand(memory, game.lineStrokes.face, a.adiX1, a.adiY1, a.adiX2, a.adiY2, a.adiOffsetX, a.adiOffsetY, a.adiColourA,
          a.adiColourB);

  const int upper = game.pf.readPixel(kTestX, kUpperTestY);
  const int lower = game.pf.readPixel(kTestX, kLowerTestY);
  if (upper == kSkyColour && lower == kSkyColour) {
    f.climbSense = 1;
  } else if (upper == kGroundColour && lower == kGroundColour) {
    f.climbSense = -1;
  } else if (upper == kSkyColour && lower == kGroundColour) {
    f.climbSense = 0;
  }
  if (f.airspeed < kStallAirspeed) f.climbSense = kStalledSense;
}

}  // namespace vx
