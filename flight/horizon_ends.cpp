#include "flight/horizon_ends.h"

#include "machine/number_text.h"

namespace vx {

namespace {

constexpr float kHalfWidth = 160.0f;
constexpr double kRightColumn = 319.0;
constexpr double kTopRow = 0.0;
constexpr double kBottomRow = 199.0;

// A fraction rounded to the nearest whole number, a half to the even neighbour.
double whole(float value) { return roundHalfEven(static_cast<double>(value)); }

// A column where the line crosses a row: (row - d) / s in single precision. The
// difference of the two whole numbers is formed exactly first, as it may lie
// beyond what a float holds to the unit when the line is nearly upright.
double crossing(double row, double d, float s) { return whole(static_cast<float>(row - d) / s); }

}  // namespace

// Single precision throughout, as the flight's numbers are; the whole numbers
// are kept wider than 16 bits until the end: close to the vertical the
// left-edge row runs into the millions, and only the clipped ends come back
// near the screen.
HorizonEnds slopedHorizonEnds(std::int16_t centreRow, float slope) {
  const float s = slope;
  const double centre = centreRow;
  const double d = whole(static_cast<float>(centreRow) - s * kHalfWidth);  // the row at the left edge
  double x1 = 0.0;
  double y1 = d;
  double x2 = kRightColumn;
  double y2 = 2.0 * centre - d;  // the mirror of d about the centre
  if (d < kTopRow) {
    // Leaves the top of the screen on the left.
    x1 = crossing(kTopRow, d, s);
    y1 = kTopRow;
    if (y2 > kBottomRow) {
      x2 = crossing(kBottomRow, d, s);
      y2 = kBottomRow;
    }
  } else if (d > kBottomRow) {
    // Leaves the bottom on the left.
    x1 = crossing(kBottomRow, d, s);
    y1 = kBottomRow;
    if (y2 < kTopRow) {
      x2 = crossing(kTopRow, d, s);
      y2 = kTopRow;
    }
  }
  // Otherwise it meets the left edge on the screen; the right end keeps
  // column 319 even when its row lies off the screen.
  return {toInt16(x1), toInt16(y1), toInt16(x2), toInt16(y2)};
}

}  // namespace vx
