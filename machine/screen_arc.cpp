// Arcs of an ellipse with the whole semi-axes a = r across and b = r x 214 / 256
// (rounded) down, so that a circle looks round on a 4:3 screen whose pixels are
// 5/6 as wide as tall. Angles in radians, 0 at 3 o'clock, counter-clockwise as
// seen on the screen; when the start lies above the end the arc runs through 0.
// The pixels are the ones the period machine drew:
//
//  - One quarter outline, walked from (a, 0) to (0, b) (x right, y up from the
//    centre): of the three neighbours up, up-left and left, the next pixel is
//    the one where |b²x² + a²y² − a²b²| is smallest. The other quarters are
//    its mirror images.
//  - The limits are the points (a cos angle, b sin angle) rounded, each in the
//    quadrant its angle names (floor(angle / 90°), at most 3). Every outline
//    pixel gets a place per quadrant it touches, ordered counter-clockwise by
//    quadrant, then by row, then along the row; the pixels whose place lies
//    between the limits' places are drawn. No end pixel is added.
//
// A full circle from 0.04 to 2π is closed (a fill from its centre stays inside)
// up to radius 44; from 45 on, the pixel just above 3 o'clock is left out.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "machine/number_text.h"
#include "machine/screen.h"

namespace vx {

namespace {

// Radii above this draw nothing: they lie outside the 16-bit numbers the game
// works in, and no screen shows them but from a centre far beyond that range.
// Up to it the walk's sums fit in 64 bits and it takes under a millisecond.
constexpr std::int64_t kLargestRadius = 32767;

struct Place {
  int quadrant;
  std::int64_t row;     // |y|, negated in quadrants 1 and 3
  std::int64_t column;  // -|x|, positive in quadrants 1 and 3
  auto operator<=>(const Place&) const = default;
};

Place placeIn(int quadrant, std::int64_t x, std::int64_t y) {
  const std::int64_t ax = x < 0 ? -x : x;
  const std::int64_t ay = y < 0 ? -y : y;
  if (quadrant == 0 || quadrant == 2) return {quadrant, ay, -ax};
  return {quadrant, -ay, ax};
}

// A limit of the arc: the rounded point of the angle on the figure, placed in
// the quadrant of the angle itself.
Place limitPlace(double angle, std::int64_t a, std::int64_t b) {
  const double quarter = std::floor(angle / (std::numbers::pi / 2.0));
  const int quadrant = static_cast<int>(std::clamp(quarter, 0.0, 3.0));
  const auto x = static_cast<std::int64_t>(roundHalfEven(static_cast<double>(a) * std::cos(angle)));
  const auto y = static_cast<std::int64_t>(roundHalfEven(static_cast<double>(b) * std::sin(angle)));
  return placeIn(quadrant, x, y);
}

// The quadrants a pixel touches: 0 (+,+), 1 (-,+), 2 (-,-), 3 (+,-); a pixel on
// an axis touches two (the centre all four).
bool touches(int quadrant, std::int64_t x, std::int64_t y) {
  const bool right = quadrant == 0 || quadrant == 3;
  const bool up = quadrant == 0 || quadrant == 1;
  return (x == 0 || (x > 0) == right) && (y == 0 || (y > 0) == up);
}

// Every pixel of the arc's outline from its centre (x right, y up), in the
// walk's order, each given to `emit` once.
template <typename Emit>
void walkArc(std::int64_t a, std::int64_t b, double start, double end, Emit&& emit) {
  const Place first = limitPlace(std::fabs(start), a, b);
  const Place last = limitPlace(std::fabs(end), a, b);
  const bool wraps = last < first;
  auto drawn = [&](std::int64_t x, std::int64_t y) {
    auto between = [&](const Place& place) {
      return wraps ? (place >= first || place <= last) : (place >= first && place <= last);
    };
    // Off the axes a pixel touches one quadrant only: the one of its signs.
    if (x != 0 && y != 0) return between(placeIn(x > 0 ? (y > 0 ? 0 : 3) : (y > 0 ? 1 : 2), x, y));
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      if (!touches(quadrant, x, y)) continue;
      if (between(placeIn(quadrant, x, y))) return true;
    }
    return false;
  };
  // The pixel and its mirror images, each place once (on an axis two coincide).
  auto emitMirrored = [&](std::int64_t x, std::int64_t y) {
    for (int side = 0; side < (x == 0 ? 1 : 2); ++side)
      for (int half = 0; half < (y == 0 ? 1 : 2); ++half) {
        const std::int64_t mx = side == 0 ? x : -x, my = half == 0 ? y : -y;
        if (drawn(mx, my)) emit(mx, my);
      }
  };

  const std::int64_t aa = a * a, bb = b * b, aabb = aa * bb;
  auto distance = [&](std::int64_t x, std::int64_t y) {
    const std::int64_t d = bb * x * x + aa * y * y - aabb;
    return d < 0 ? -d : d;
  };
  std::int64_t x = a, y = 0;
  emitMirrored(x, y);
  while (x > 0) {
    const std::int64_t up = distance(x, y + 1), diagonal = distance(x - 1, y + 1), left = distance(x - 1, y);
    if (diagonal <= up && diagonal <= left) {
      --x;
      ++y;
    } else if (up < left) {
      ++y;
    } else {
      --x;
    }
    emitMirrored(x, y);
  }
}

}  // namespace

void Screen::drawArc(int cx, int cy, int radius, int colour, double start, double end) {
  penX_ = cx;
  penY_ = cy;
  penColour_ = colour & 3;
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  const std::int64_t r = std::llabs(static_cast<std::int64_t>(radius));
  if (r > kLargestRadius) return;
  const std::int64_t a = r;
  const std::int64_t b = (107 * r + 64) / 128;
  const std::int64_t x0 = cx, y0 = cy;
  // A figure that misses the screen is not walked; this also keeps the
  // mirrored pixels' coordinates within range.
  if (x0 + a < 0 || x0 - a >= kScreenWidth || y0 + b < 0 || y0 - b >= kScreenHeight) return;
  if (r == 0) {
    plot(cx, cy, colour);
    return;
  }
  if (r > ArcMemo::kLargestKeptRadius) {
    walkArc(a, b, start, end,
            [&](std::int64_t x, std::int64_t y) { plot(static_cast<int>(x0 + x), static_cast<int>(y0 - y), colour); });
    return;
  }
  const auto& outline = arcs_.outline(static_cast<int>(r), start, end, [&](std::vector<ArcMemo::Point>& points) {
    walkArc(a, b, start, end, [&](std::int64_t x, std::int64_t y) {
      points.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    });
  });
  for (const ArcMemo::Point& point : outline) plot(cx + point.x, cy - point.y, colour);
}

}  // namespace vx
