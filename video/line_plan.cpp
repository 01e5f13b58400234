#include "video/line_plan.h"

#include <algorithm>
#include <cstdlib>

namespace vx::video_lines {

namespace {

// Floor of a / b (b != 0). Most lines' sums fit an int, whose division is
// the quicker one.
template <typename Int>
constexpr std::int64_t floorDivIn(Int a, Int b) {
  const Int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr bool fitsInt(std::int64_t value) { return value >= -0x7FFFFFFF && value <= 0x7FFFFFFF; }
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  if (fitsInt(a) && fitsInt(b)) return floorDivIn(static_cast<int>(a), static_cast<int>(b));
  return floorDivIn(a, b);
}
constexpr std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// The step range [from, to] of `0 <= step <= last` on which start + sign * step
// lies in [low, high]; empty when from > to.
struct Steps {
  std::int64_t from, to;
};
constexpr Steps stepsWithin(int start, int sign, std::int64_t last, int low, int high) {
  const std::int64_t a = sign > 0 ? low - start : start - high;
  const std::int64_t b = sign > 0 ? high - start : start - low;
  return {std::max<std::int64_t>(a, 0), std::min<std::int64_t>(b, last)};
}

// The runs of a line: `steps`, the steps with the major coordinate in the
// window, and `minors`, those with the minor one in it (non-empty both), from
// a major axis starting at `majorStart`. False when no point lies in both.
bool planRuns(LinePlan& plan, std::int64_t major, std::int64_t minor, int majorStart, const Steps& steps,
              const Steps& minors) {
  plan.majorStart = majorStart;
  plan.lastStep = steps.to;
  if (minor == 0) {
    // One run, ended by the window.
    plan.count = 1;
    plan.begin = steps.from;
    plan.endQuotient = steps.to + 1;
    return true;
  }
  // The ends need no division: no move at the first step, all at the last.
  const auto minorsAt = [&](std::int64_t step) {
    if (step == 0) return std::int64_t{0};
    if (step == major) return minor;
    return floorDiv(2 * minor * step + major, 2 * major);
  };
  const std::int64_t first = std::max(minors.from, minorsAt(steps.from));
  const std::int64_t last = std::min(minors.to, minorsAt(steps.to));
  if (first > last) return false;
  // Run k holds the steps from ceil((2Mk - M) / 2m) to ceil((2Mk + M) / 2m) - 1.
  // The end of each run's steps is kept as a quotient and remainder so that
  // the next run's needs no division. Every run but the first and last lies
  // wholly inside the steps in the window, and each holds one step or more.
  plan.count = static_cast<int>(last - first + 1);
  plan.firstMinor = static_cast<int>(first);
  plan.divisor = 2 * minor;
  plan.wholeRuns = (2 * major) / plan.divisor;
  plan.restRuns = (2 * major) % plan.divisor;
  const std::int64_t numerator = 2 * major * first + major;
  plan.endQuotient = ceilDiv(numerator, plan.divisor);
  plan.endRemainder = plan.endQuotient * plan.divisor - numerator;
  // The first run begins with the line's first step; a later one where the
  // formula above puts it, and never before the first step in the window.
  const std::int64_t runBegins = first == 0 ? 0 : ceilDiv(2 * major * first - major, plan.divisor);
  plan.begin = std::max({runBegins, std::int64_t{0}, steps.from});
  return true;
}

}  // namespace

LinePlan planLine(int x1, int y1, int x2, int y2, const Window& window) {
  LinePlan plan;
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  const std::int64_t ax = std::abs(static_cast<std::int64_t>(x2) - x1);
  const std::int64_t ay = std::abs(static_cast<std::int64_t>(y2) - y1);
  plan.sx = sx;
  plan.sy = sy;
  if (ax >= ay) {
    // Steps with x in the window, and rows with y in it.
    const Steps xs = stepsWithin(x1, sx, ax, window.left, window.right);
    const Steps rows = stepsWithin(y1, sy, ay, window.top, window.bottom);
    if (xs.from > xs.to || rows.from > rows.to) return plan;
    if (ay == 0) {
      const auto a = static_cast<int>(x1 + sx * xs.from), b = static_cast<int>(x1 + sx * xs.to);
      plan.kind = LinePlan::Kind::Span;
      plan.y = y1;
      plan.from = std::min(a, b);
      plan.to = std::max(a, b);
      return plan;
    }
    if (!planRuns(plan, ax, ay, x1, xs, rows)) return plan;
    plan.firstMinor = y1 + sy * plan.firstMinor;
    plan.kind = LinePlan::Kind::Rows;
    return plan;
  }
  // Steps with y in the window, and columns with x in it.
  Steps ys = stepsWithin(y1, sy, ay, window.top, window.bottom);
  const Steps columns = stepsWithin(x1, sx, ax, window.left, window.right);
  if (ys.from > ys.to || columns.from > columns.to) return plan;
  // Columns from three rows a column: the fastest of the thresholds timed on
  // a roll's 629 horizons (bench BM_ViewLineRolling, ns a line: 2 * ax 200,
  // 3 * ax 187, 4 * ax 191, 6 * ax 209; BM_AdiLineRolling 76, 73, 74, 74).
  if (ay >= 3 * ax) {
    if (!planRuns(plan, ay, ax, y1, ys, columns)) return plan;
    plan.firstMinor = x1 + sx * plan.firstMinor;
    plan.kind = LinePlan::Kind::Columns;
    return plan;
  }
  // Runs of a row or two cost less point by point: the steps narrowed to those
  // with x in the window too, then walked with the error term from the first.
  const std::int64_t major = ay, minor = ax;
  const std::int64_t divisor = 2 * minor;
  // Nothing to narrow where the first or the last column is in the window.
  if (columns.from > 0) ys.from = std::max(ys.from, ceilDiv(2 * major * columns.from - major, divisor));
  if (columns.to < minor) ys.to = std::min(ys.to, ceilDiv(2 * major * columns.to + major, divisor) - 1);
  if (ys.from > ys.to) return plan;
  const std::int64_t moved = ys.from == 0 ? 0 : floorDiv(2 * minor * ys.from + major, 2 * major);
  plan.kind = LinePlan::Kind::Points;
  plan.err = 2 * minor * (ys.from + 1) - major - 2 * major * moved;
  plan.diagonalErr = 2 * minor - 2 * major;
  plan.straightErr = 2 * minor;
  plan.x = static_cast<int>(x1 + sx * moved);
  plan.y = static_cast<int>(y1 + sy * ys.from);
  plan.count = static_cast<int>(ys.to - ys.from + 1);
  return plan;
}
}  // namespace vx::video_lines
