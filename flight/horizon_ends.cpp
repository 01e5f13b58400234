#include "flight/horizon_ends.h"

#include "platform/number_text.h"

namespace vx {

namespace {

constexpr double kHalfWidth = 160.0;
constexpr double kRightColumn = 319.0;
constexpr double kTopRow = 0.0;
constexpr double kBottomRow = 199.0;

}  // namespace

// Worked in doubles and rounded a half to the even neighbour: close to the
// vertical the left-edge row runs into the millions, and only the clipped ends
// come back near the screen.
HorizonEnds slopedHorizonEnds(std::int16_t centreRow, float slope) {
  const double s = static_cast<double>(slope);
  const double centre = centreRow;
  const double d = roundHalfEven(centre - s * kHalfWidth);  // the row at the left edge
  double x1 = 0.0;
  double y1 = d;
  double x2 = kRightColumn;
  double y2 = 2.0 * centre - d;  // the mirror of d about the centre
  if (d < kTopRow) {
    // Leaves the top of the screen on the left.
    x1 = roundHalfEven(-d / s);
    y1 = kTopRow;
    if (y2 > kBottomRow) {
      x2 = roundHalfEven((kBottomRow - d) / s);
      y2 = kBottomRow;
    }
  } else if (d > kBottomRow) {
    // Leaves the bottom on the left.
    x1 = roundHalfEven((kBottomRow - d) / s);
    y1 = kBottomRow;
    if (y2 < kTopRow) {
      x2 = roundHalfEven(-d / s);
      y2 = kTopRow;
    }
  }
  // Otherwise it meets the left edge on the screen; the right end keeps
  // column 319 even when its row lies off the screen.
  return {toInt16(x1), toInt16(y1), toInt16(x2), toInt16(y2)};
}

}  // namespace vx
