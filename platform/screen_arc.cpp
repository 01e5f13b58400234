// Arcs of an ellipse with radii r across and r x 214 / 256 down, so that a
// circle looks round on a 4:3 screen whose pixels are 5/6 as wide as tall.
// Angles in radians, 0 at 3 o'clock, counter-clockwise as seen on the screen;
// when start > end the arc runs through 0. Both end points are plotted.
//
// The arc is walked in angle steps small enough that consecutive points touch,
// and the corner points of every staircase are dropped, so the outline is one
// pixel thin (radius 1 gives the four neighbours) and still closed: a fill
// inside a full circle stays inside.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/number_text.h"
#include "platform/screen.h"

namespace vx {

void Screen::drawArc(int cx, int cy, int radius, int colour, double start, double end) {
  const int r = std::abs(radius);
  penX_ = cx;
  penY_ = cy;
  penColour_ = colour & 3;
  if (r == 0) {
    plot(cx, cy, colour);
    return;
  }
  constexpr double kTurn = 2.0 * std::numbers::pi;
  start = std::fabs(start);
  end = std::fabs(end);
  if (end < start) end += kTurn * std::ceil((start - end) / kTurn);
  const double rx = r;
  const double ry = r * 214.0 / 256.0;
  const double sweep = end - start;
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep * std::max(rx, ry) * 2.0)));

  bool havePlotted = false, havePending = false;
  int plottedX = 0, plottedY = 0, pendingX = 0, pendingY = 0;
  for (int i = 0; i <= steps; ++i) {
    const double angle = start + sweep * i / steps;
    const int x = pixelCoordinate(cx + rx * std::cos(angle));
    const int y = pixelCoordinate(cy - ry * std::sin(angle));
    if (havePending && x == pendingX && y == pendingY) continue;
    if (!havePending) {
      pendingX = x, pendingY = y, havePending = true;
      continue;
    }
    const bool cornerOnly = havePlotted && std::abs(x - plottedX) <= 1 && std::abs(y - plottedY) <= 1 &&
                            !(x == plottedX && y == plottedY);
    if (!cornerOnly) {
      plot(pendingX, pendingY, colour);
      plottedX = pendingX, plottedY = pendingY, havePlotted = true;
    }
    pendingX = x, pendingY = y;
  }
  plot(pendingX, pendingY, colour);
}

}  // namespace vx
