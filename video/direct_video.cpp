#include "video/direct_video.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"
#include "video/video_tables.h"

namespace vx {

namespace {

// The first and last rows a view line may touch; rows 15 and 176 hold no view
// bytes, so in effect the line shows in rows 16..175.
constexpr int kViewTop = 15;
constexpr int kViewBottom = 176;

// The attitude indicator's window.
constexpr int kAdiLeft = 102;
constexpr int kAdiRight = 148;
constexpr int kAdiTop = 128;
constexpr int kAdiBottom = 166;

// The sprite block that eraseEnemy clears covers every picture drawn at the same
// (x, y): the banked ones (5 x 17 from row y) and the level one (6 x 6 from y + 4).
constexpr int kEnemyBlockBytes = 6;
constexpr int kEnemyBlockRows = 17;
constexpr int kLevelPictureDrop = 4;

// Coordinates are the game's 16-bit values; wider ones are held to that range
// so that the walk below stays finite and its sums cannot overflow.
constexpr int to16(int value) { return std::clamp(value, -32768, 32767); }

// Where each screen row begins in display memory, so that the per-pixel work
// of the lines is a table look-up and an add.
constexpr auto kRowStart = [] {
  std::array<std::uint16_t, kScreenHeight> start{};
  for (int row = 0; row < kScreenHeight; ++row)
    start[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(displayOffset(0, row));
  return start;
}();

// Offset of byte column `column` of screen row `row` (both on the screen).
constexpr std::size_t rowByteOffset(int row, int column) {
  return static_cast<std::size_t>(row % 2) * kOddBankOffset + static_cast<std::size_t>(row / 2) * kBytesPerRow +
         static_cast<std::size_t>(column);
}

// Which pixels of a display byte a line may draw, by the byte's mask code:
// two bits a pixel, set where the pixel may change.
using PixelsByCode = std::array<std::uint8_t, 256>;

// The view lets a whole byte through or none of it.
const PixelsByCode kViewPixels = [] {
  PixelsByCode pixels{};
  pixels[kMaskView] = 0xFF;
  return pixels;
}();

// The indicator's face lets every pixel through; a rim or mark code only the
// pixels whose two bits are both set in it; view, frame and symbol none.
const PixelsByCode kFacePixels = [] {
  PixelsByCode pixels{};
  for (unsigned code = 0; code < pixels.size(); ++code) {
    if (code == kMaskView || code == kMaskFrame || code == kMaskSymbol) continue;
    std::uint8_t allowed = 0;
    for (int pixel = 0; pixel < 4; ++pixel) {
      const unsigned bits = static_cast<unsigned>(~pixelMaskTable[static_cast<std::size_t>(4 * pixel)].andByte) & 0xFFu;
      if (code == kMaskFace || (code & bits) == bits) allowed = static_cast<std::uint8_t>(allowed | bits);
    }
    pixels[code] = allowed;
  }
  return pixels;
}();

// The same for every byte of display memory, so that a line finds what it may
// draw in one look-up, for two bytes at once. The bytes beyond the mask hold
// no pixels and allow none.
using PixelsByOffset = std::array<std::uint8_t, kDisplayBytes>;
PixelsByOffset pixelsByOffset(const PixelsByCode& byCode) {
  PixelsByOffset pixels{};
  for (std::size_t offset = 0; offset < kCockpitMaskBytes; ++offset) pixels[offset] = byCode[cockpitMask[offset]];
  return pixels;
}
const PixelsByOffset kViewAllowed = pixelsByOffset(kViewPixels);
const PixelsByOffset kFaceAllowed = pixelsByOffset(kFacePixels);

// Colour c in every pixel of two bytes, as the pixel mask table writes it.
const std::array<unsigned, 4> kColourPairs = [] {
  std::array<unsigned, 4> pairs{};
  for (int colour = 0; colour < 4; ++colour) {
    unsigned byte = 0;
    for (int pixel = 0; pixel < 4; ++pixel) byte |= pixelMaskTable[static_cast<std::size_t>(4 * pixel + colour)].orByte;
    pairs[static_cast<std::size_t>(colour)] = byte | (byte << 8);
  }
  return pairs;
}();
unsigned colourPairOf(int colour) { return kColourPairs[static_cast<std::size_t>(colour & 3)]; }

// The rectangle a line may draw in, and what it may draw there.
struct Window {
  int left, right, top, bottom;
  const PixelsByOffset& allowed;
};

const Window kViewWindow{0, kScreenWidth - 1, kViewTop, kViewBottom, kViewAllowed};
const Window kAdiWindow{kAdiLeft, kAdiRight, kAdiTop, kAdiBottom, kFaceAllowed};

// Where a line's walk puts its pixels: two neighbouring display bytes at a
// time, with the pixels of both it wants (as a Stroke holds them); the sink
// keeps those the window lets through.
//  - MemoryWriter writes them in the line's colour;
//  - StrokeRecorder writes them and keeps them as strokes, room for which
//    the caller has made sure of.
struct MemoryWriter {
  std::uint8_t* memory;
  unsigned colours;
  const std::uint8_t* allowed;
  [[gnu::always_inline]] void add(std::size_t offset, unsigned wanted) {
    std::uint16_t pair;
    std::memcpy(&pair, allowed + offset, sizeof pair);
    writeStroke(memory, offset, wanted & pair, colours);
  }
};

struct StrokeRecorder {
  std::uint8_t* memory;
  unsigned colours;
  const std::uint8_t* allowed;
  Stroke* next;
  [[gnu::always_inline]] void add(std::size_t offset, unsigned wanted) {
    std::uint16_t pair;
    std::memcpy(&pair, allowed + offset, sizeof pair);
    const unsigned pixels = wanted & pair;
    writeStroke(memory, offset, pixels, colours);
    // Kept even without pixels: writing it again changes nothing, and no
    // branch is taken on what the mask let through.
    *next++ = {static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(pixels)};
  }
};

// The pixel bits of pixels a..b (0 <= a <= b <= 7) of two bytes, the first
// byte's in the low eight bits, as a Stroke holds them; by 8 * a + b.
const std::array<std::uint16_t, 64> kPairBits = [] {
  std::array<std::uint16_t, 64> bits{};
  for (unsigned a = 0; a < 8; ++a)
    for (unsigned b = a; b < 8; ++b) {
      const unsigned inOrder = (0xFFFFu >> (2 * a)) & (0xFFFFu << (14 - 2 * b)) & 0xFFFFu;  // pixel 0 on top
      bits[8 * a + b] = static_cast<std::uint16_t>((inOrder >> 8) | ((inOrder & 0xFFu) << 8));
    }
  return bits;
}();

// The writes of a span of pixels from..to (from <= to) of a row: its first
// byte column, the pixels of the first pair of bytes, and, for a span of more
// than two bytes, the whole pairs after it and the pixels of the last pair.
struct SpanShape {
  int first = 0;
  unsigned firstPair = 0;
  int wholePairs = 0;  // -1: the span lies within the first pair
  unsigned lastPair = 0;
};

inline SpanShape spanShape(int from, int to) {
  SpanShape shape;
  shape.first = from >> 2;
  const int last = to >> 2;
  if (last - shape.first <= 1) {
    shape.firstPair = kPairBits[static_cast<std::size_t>(8 * (from & 3) + to - 4 * shape.first)];
    shape.wholePairs = -1;
    return shape;
  }
  const unsigned head = 0xFFu >> (2 * (from & 3));
  const unsigned tail = (0xFFu << (6 - 2 * (to & 3))) & 0xFFu;
  shape.firstPair = head | 0xFF00u;
  // The bytes after the first pair: whole pairs, then the last one or two.
  shape.wholePairs = (last - shape.first - 2) / 2;
  shape.lastPair = (last - shape.first) % 2 == 0 ? tail : 0xFFu | (tail << 8);
  return shape;
}

// The span of `shape` in the row starting at display offset `row`.
template <typename Sink>
[[gnu::always_inline]] inline void putShape(Sink& sink, std::size_t row, const SpanShape& shape) {
  std::size_t at = row + static_cast<std::size_t>(shape.first);
  sink.add(at, shape.firstPair);
  if (shape.wholePairs < 0) return;
  for (int pair = 0; pair < shape.wholePairs; ++pair) sink.add(at += 2, 0xFFFFu);
  sink.add(at + 2, shape.lastPair);
}

// Pixels from..to (from <= to, both on the screen) of row y. A span within
// two bytes, as every row of a sloping line's is, takes one write; a longer
// one goes two whole bytes at a time.
template <typename Sink>
[[gnu::always_inline]] inline void putSpan(Sink& sink, int y, int from, int to) {
  putShape(sink, kRowStart[static_cast<std::size_t>(y)], spanShape(from, to));
}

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

// The part of a line inside its window, found from its ends: how to walk it.
// The walk visits every point from (x1, y1) to (x2, y2), however far off the
// screen; at each step it moves one along the major axis and, where its error
// term is not negative (a tie included), one along the minor axis too. After
// `step` steps the minor axis has moved floor((2 * minor * step + major) /
// (2 * major)) times, so the points inside the window are found without
// walking the rest, and the line falls into runs: the steps that share one
// place on the minor axis. A line whose x changes at least as much as its y
// is drawn a row at a time, each row's run of pixels as one span; a steeper
// one a column at a time, each column's run a pixel a row, or, where the runs
// are short, point by point.
struct LinePlan {
  enum class Kind { Nothing, Span, Rows, Columns, Points } kind = Kind::Nothing;
  // Span: pixels from..to of row y.
  int y = 0, from = 0, to = 0;
  // Rows, Columns: `count` runs, the first at `firstMinor` on the minor axis.
  // The major axis starts at `majorStart`; the first run's steps begin at
  // `begin`, a run's steps end before `endQuotient`, which moves `wholeRuns`
  // (and one more on a carry of its remainder) a run; no step is past
  // `lastStep`. x and y go the ways of sx and sy.
  int majorStart = 0, firstMinor = 0, count = 0, sx = 0, sy = 0;
  std::int64_t begin = 0, lastStep = 0, endQuotient = 0, endRemainder = 0, divisor = 1, wholeRuns = 0, restRuns = 0;
  // Points: `count` points from (x, y), one a row, and the walk's error term
  // with its two steps.
  int x = 0;
  std::int64_t err = 0, diagonalErr = 0, straightErr = 0;

  // No more strokes than this: a row's span of n pixels takes at most n / 8 + 2
  // writes of two bytes; a column one a pixel.
  std::size_t mostStrokes() const {
    switch (kind) {
      case Kind::Nothing: return 0;
      case Kind::Span: return static_cast<std::size_t>((to - from) / 8 + 2);
      case Kind::Rows: return static_cast<std::size_t>((lastStep - begin) / 8 + 2 * count + 2);
      case Kind::Columns: return static_cast<std::size_t>(lastStep - begin + 2);
      case Kind::Points: return static_cast<std::size_t>(count);
    }
    return 0;
  }
};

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

// The pixel bits of pixel x of its byte, by x mod 4.
constexpr std::array<std::uint8_t, 4> kPointBits = {0xC0, 0x30, 0x0C, 0x03};

// Pixels from..to of the row starting at display offset `row`, a span within
// two bytes (to - 4 * (from / 4) <= 7).
template <typename Sink>
[[gnu::always_inline]] inline void putShortSpan(Sink& sink, std::size_t row, int from, int to) {
  const int first = from >> 2;
  sink.add(row + static_cast<std::size_t>(first), kPairBits[static_cast<std::size_t>(8 * (from & 3) + to - 4 * first)]);
}

// The loops of a line, one for each way its columns (Sx) and rows (Sy) go,
// each a function of its own so that all its terms stay in registers; the
// sink goes in and comes back by value. Every term stays within a few times
// the 16-bit range, so ints hold them.
//
// Calls visit(k, first, last) for each run k of a Rows or Columns plan, with
// the major coordinates of its first and last step (going the way S of the
// major axis).
template <int S, typename Visit>
[[gnu::always_inline]] inline void forEachRun(const LinePlan& plan, Visit&& visit) {
  int begin = plan.majorStart + S * static_cast<int>(plan.begin);
  int end = plan.majorStart + S * (static_cast<int>(plan.endQuotient) - 1);
  auto remainder = static_cast<int>(plan.endRemainder);
  const auto divisor = static_cast<int>(plan.divisor), whole = static_cast<int>(plan.wholeRuns),
             rest = static_cast<int>(plan.restRuns);
  for (int k = 0; k < plan.count - 1; ++k) {
    visit(k, begin, end);
    begin = end + S;
    remainder -= rest;
    const int carry = remainder >> 31;  // -1 on a carry, else 0
    remainder += carry & divisor;
    end += S * (whole - carry);
  }
  const int last = plan.majorStart + S * static_cast<int>(plan.lastStep);
  visit(plan.count - 1, begin, S > 0 ? std::min(end, last) : std::max(end, last));
}

// A line of rows, a span a row. Rows of at most five pixels (Short) lie
// within two bytes.
template <int Sx, int Sy, bool Short, typename Sink>
[[gnu::noinline]] Sink drawRows(Sink sink, const LinePlan& plan) {
  const std::uint16_t* rows = kRowStart.data() + plan.firstMinor;
  forEachRun<Sx>(plan, [&](int k, int first, int last) {
    if (Sx < 0) std::swap(first, last);
    if (Short) {
      putShortSpan(sink, rows[Sy * k], first, last);
    } else {
      putSpan(sink, plan.firstMinor + Sy * k, first, last);
    }
  });
  return sink;
}

// A line of columns, a pixel a row of each column's run.
template <int Sx, int Sy, typename Sink>
[[gnu::noinline]] Sink drawColumns(Sink sink, const LinePlan& plan) {
  forEachRun<Sy>(plan, [&](int k, int first, int last) {
    const auto column = static_cast<unsigned>(plan.firstMinor + Sx * k);
    const std::size_t byte = column >> 2;
    const unsigned bits = kPointBits[column & 3];
    const std::uint16_t* row = kRowStart.data() + first;
    for (int left = Sy * (last - first); left >= 0; --left) {
      sink.add(*row + byte, bits);
      row += Sy;
    }
  });
  return sink;
}

// A line of points, one a row, walked with its error term.
template <int Sx, int Sy, typename Sink>
[[gnu::noinline]] Sink drawPoints(Sink sink, const LinePlan& plan) {
  auto err = static_cast<int>(plan.err);
  const auto straightErr = static_cast<int>(plan.straightErr);
  const auto sideways = static_cast<int>(plan.diagonalErr - plan.straightErr);
  auto column = static_cast<unsigned>(plan.x);
  const std::uint16_t* row = kRowStart.data() + plan.y;
  for (int k = plan.count - 1;; --k) {
    sink.add(*row + (column >> 2), kPointBits[column & 3]);
    if (k == 0) break;
    const int diagonal = ~(err >> 31);  // -1 where the error term is not negative, else 0
    err += straightErr + (diagonal & sideways);
    column += static_cast<unsigned>(Sx > 0 ? -diagonal : diagonal);
    row += Sy;
  }
  return sink;
}

template <typename Sink, template <int, int, typename> typename Loop>
Sink byDirection(Sink sink, const LinePlan& plan) {
  if (plan.sx > 0) return plan.sy > 0 ? Loop<1, 1, Sink>::run(sink, plan) : Loop<1, -1, Sink>::run(sink, plan);
  return plan.sy > 0 ? Loop<-1, 1, Sink>::run(sink, plan) : Loop<-1, -1, Sink>::run(sink, plan);
}
template <int Sx, int Sy, typename Sink>
struct RowsLoop {
  static Sink run(Sink sink, const LinePlan& plan) {
    return plan.wholeRuns < 5 ? drawRows<Sx, Sy, true>(sink, plan) : drawRows<Sx, Sy, false>(sink, plan);
  }
};
template <int Sx, int Sy, typename Sink>
struct PointsLoop {
  static Sink run(Sink sink, const LinePlan& plan) { return drawPoints<Sx, Sy>(sink, plan); }
};
template <int Sx, int Sy, typename Sink>
struct ColumnsLoop {
  static Sink run(Sink sink, const LinePlan& plan) { return drawColumns<Sx, Sy>(sink, plan); }
};

template <typename Sink>
void drawPlan(Sink& sink, const LinePlan& plan) {
  switch (plan.kind) {
    case LinePlan::Kind::Nothing: break;
    case LinePlan::Kind::Span: putSpan(sink, plan.y, plan.from, plan.to); break;
    case LinePlan::Kind::Rows: sink = byDirection<Sink, RowsLoop>(sink, plan); break;
    case LinePlan::Kind::Columns: sink = byDirection<Sink, ColumnsLoop>(sink, plan); break;
    case LinePlan::Kind::Points: sink = byDirection<Sink, PointsLoop>(sink, plan); break;
  }
}

// The line in `colour`, clipped to `window`.
void drawLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour, const Window& window) {
  MemoryWriter writer{memory.data(), colourPairOf(colour), window.allowed.data()};
  drawPlan(writer, planLine(x1, y1, x2, y2, window));
}

// The same, from its strokes when the memo has them; else walked, and its
// strokes kept when there is room for them.
void drawLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour,
              const Window& window) {
  const unsigned colours = colourPairOf(colour);
  const StrokeMemo::Key key{x1, y1, x2, y2};
  if (memo.write(memory, key, colours)) return;
  const LinePlan plan = planLine(x1, y1, x2, y2, window);
  if (plan.mostStrokes() > memo.capacity()) {
    MemoryWriter writer{memory.data(), colours, window.allowed.data()};
    return drawPlan(writer, plan);
  }
  StrokeRecorder recorder{memory.data(), colours, window.allowed.data(), memo.startRecording()};
  drawPlan(recorder, plan);
  memo.keep(key, recorder.next);
}

// Byte column holding pixel x, also for x left of the screen.
constexpr int byteColumn(int x) { return x >= 0 ? x / 4 : -((3 - x) / 4); }

// Copies one byte into the view at (row, column) when that byte lies on the
// screen and the mask shows the view there. Bytes off the screen are skipped
// rather than wrapped into the next rows.
inline void putViewByte(DisplayMemory& memory, int row, int column, std::uint8_t value) {
  if (row < 0 || row >= kScreenHeight || column < 0 || column >= kBytesPerRow) return;
  const std::size_t offset = rowByteOffset(row, column);
  if (cockpitMask[offset] == kMaskView) memory[offset] = value;
}

// Calls visit(x, y) for every point of a plan of a steep line (Columns, Points).
template <typename Visit>
void forEachSteepPoint(const LinePlan& plan, Visit&& visit) {
  if (plan.kind == LinePlan::Kind::Columns) {
    const auto column = [&](int k, int first, int last) {
      const int x = plan.firstMinor + plan.sx * k;
      for (int y = first;; y += plan.sy) {
        visit(x, y);
        if (y == last) break;
      }
    };
    return plan.sy > 0 ? forEachRun<1>(plan, column) : forEachRun<-1>(plan, column);
  }
  if (plan.kind != LinePlan::Kind::Points) return;
  auto err = static_cast<int>(plan.err);
  const auto straightErr = static_cast<int>(plan.straightErr);
  const auto sideways = static_cast<int>(plan.diagonalErr - plan.straightErr);
  int x = plan.x, y = plan.y;
  for (int k = plan.count - 1;; --k) {
    visit(x, y);
    if (k == 0) break;
    const int diagonal = ~(err >> 31);  // -1 where the error term is not negative, else 0
    err += straightErr + (diagonal & sideways);
    x -= plan.sx * diagonal;
    y += plan.sy;
  }
}

// Bits of the pixels a..b of a pair of display bytes, in a Stroke's order
// (the first byte low), from bits in display order (pixel 0 on top).
constexpr unsigned strokeOrder(unsigned inOrder) { return ((inOrder >> 8) | (inOrder << 8)) & 0xFFFFu; }

// The pixels x - 1 .. x + 2 of a row of a band stacked side by side, two bits
// each from the top of sixteen, by the lines k that show there as bits k + 1.
constexpr std::array<unsigned, 16> kBandPixels = [] {
  std::array<unsigned, 16> pixels{};
  for (unsigned lines = 0; lines < 16; ++lines)
    for (unsigned k = 0; k < 4; ++k)
      if ((lines >> k & 1u) != 0) pixels[lines] |= 0xC000u >> (2 * k);
  return pixels;
}();

// Ends held to 16 bits; false when the line lies wholly off the rows of the view.
bool viewLineShows(int& x1, int& y1, int& x2, int& y2) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  return !((y1 <= kViewTop && y2 < kViewTop) || (y1 >= kViewBottom && y2 > kViewBottom));
}

// The same for the indicator's window.
bool adiLineShows(int& x1, int& y1, int& x2, int& y2) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  return !((x1 <= kAdiLeft && x2 < kAdiLeft) || (x1 >= kAdiRight && x2 > kAdiRight) ||
           (y1 <= kAdiTop && y2 < kAdiTop) || (y1 >= kAdiBottom && y2 > kAdiBottom));
}

}  // namespace

void viewLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  if (viewLineShows(x1, y1, x2, y2)) drawLine(memory, x1, y1, x2, y2, colour, kViewWindow);
}

void viewLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour) {
  if (viewLineShows(x1, y1, x2, y2)) drawLine(memory, memo, x1, y1, x2, y2, colour, kViewWindow);
}


void adiLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour) {
  if (adiLineShows(x1, y1, x2, y2)) drawLine(memory, memo, x1, y1, x2, y2, colour, kAdiWindow);
}

// The band's four lines lie side by side without sharing a pixel when each is
// the one before it moved across its own run: one row down for a line of one
// point a column, one column right for a line of one point a row. Then their
// order does not matter, and all four are drawn from one walk of the line
// with the given ends (k = 0): row runs written four times a row, or the four pixels of each row as
// one write. Any other band is drawn line by line.
void adiBand(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int ox, int oy, int colourA,
             int colourB) {
  const auto lineColour = [&](int k) { return k < 1 ? colourA : colourB; };
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const bool down = ox == 0 && oy == 1 && xMajor, across = ox == 1 && oy == 0 && !xMajor;
  // Ends this near need no holding to 16 bits, moved or not.
  constexpr int kNear = 30000;
  const bool near = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) <= kNear;
  if (!near || !(down || across)) {
    for (int k = -1; k <= 2; ++k)
      adiLine(memory, memo, x1 + k * ox, y1 + k * oy, x2 + k * ox, y2 + k * oy, lineColour(k));
    return;
  }
  // The band's strokes are kept as two lines of the memo: those of its first
  // two lines, and those of the other two.
  const int tag = 1 + 2 * (ox + 2 * oy);
  const StrokeMemo::Key keyA{x1, y1, x2, y2, tag}, keyB{x1, y1, x2, y2, tag + 1};
  const unsigned pairA = colourPairOf(colourA), pairB = colourPairOf(colourB);
  // The halves share no pixel: should only the first be kept, writing it
  // before the whole band is drawn again changes nothing.
  if (memo.write(memory, keyA, pairA) && memo.write(memory, keyB, pairB)) return;
  // Bit k + 1 for each line k that shows at all.
  unsigned shown = 0;
  for (int k = -1; k <= 2; ++k) {
    int a = x1 + k * ox, b = y1 + k * oy, c = x2 + k * ox, d = y2 + k * oy;
    if (adiLineShows(a, b, c, d)) shown |= 1u << (k + 1);
  }
  if (shown == 0) return;
  const Window& w = kAdiWindow;
  // The walk of the line with the given ends over every place from which one
  // of the band's lines reaches into the window.
  const LinePlan plan = down ? planLine(x1, y1, x2, y2, Window{w.left, w.right, w.top - 2, w.bottom + 1, w.allowed})
                             : planLine(x1, y1, x2, y2, Window{w.left - 2, w.right + 1, w.top, w.bottom, w.allowed});
  if (plan.kind == LinePlan::Kind::Nothing) return;
  const auto draw = [&](auto& sinkA, auto& sinkB) {
    if (down) {
      // For a row y of the walked line, pixels from..to: the same pixels in
      // each of the four lines' rows.
      const auto rows = [&](int y, int from, int to) {
        const SpanShape shape = spanShape(from, to);
        if (shown == 0xFu && y - 1 >= w.top && y + 2 <= w.bottom) {
          // All four rows in the window, as in most of the band's.
          putShape(sinkA, kRowStart[static_cast<std::size_t>(y - 1)], shape);
          putShape(sinkA, kRowStart[static_cast<std::size_t>(y)], shape);
          putShape(sinkB, kRowStart[static_cast<std::size_t>(y + 1)], shape);
          putShape(sinkB, kRowStart[static_cast<std::size_t>(y + 2)], shape);
          return;
        }
        for (int k = -1; k <= 2; ++k) {
          const int row = y + k;
          if ((shown >> (k + 1) & 1u) == 0 || row < w.top || row > w.bottom) continue;
          const std::size_t offset = kRowStart[static_cast<std::size_t>(row)];
          if (k < 1) {
            putShape(sinkA, offset, shape);
          } else {
            putShape(sinkB, offset, shape);
          }
        }
      };
      if (plan.kind == LinePlan::Kind::Span) return rows(plan.y, plan.from, plan.to);
      const auto run = [&](int k, int first, int last) {
        rows(plan.firstMinor + plan.sy * k, std::min(first, last), std::max(first, last));
      };
      return plan.sx > 0 ? forEachRun<1>(plan, run) : forEachRun<-1>(plan, run);
    }
    // Across: the pixels x - 1 .. x + 2 of each point's row, those of the
    // first two lines and those of the others each as one write of the two
    // bytes from pixel x - 1's.
    forEachSteepPoint(plan, [&](int x, int y) {
      // Lines k whose pixel x + k is in the window, as bits k + 1.
      const unsigned lines =
          shown & ((0xFu << std::max(0, w.left - x + 1)) & 0xFu) & (0xFu >> std::max(0, x + 2 - w.right));
      const unsigned wanted = kBandPixels[lines];  // in display order, pixel x - 1 on top
      const auto first = static_cast<unsigned>(x - 1);
      const unsigned shift = 2 * (first & 3);
      const std::size_t offset = kRowStart[static_cast<std::size_t>(y)] + (first >> 2);
      sinkA.add(offset, strokeOrder((wanted & 0xF000u) >> shift));
      sinkB.add(offset, strokeOrder((wanted & 0x0F00u) >> shift));
    });
  };
  // Each half takes no more strokes than two lines of the walk.
  if (2 * plan.mostStrokes() > memo.capacity()) {
    MemoryWriter writerA{memory.data(), pairA, w.allowed.data()}, writerB{memory.data(), pairB, w.allowed.data()};
    return draw(writerA, writerB);
  }
  StrokeRecorder recorderA{memory.data(), pairA, w.allowed.data(), memo.startRecording(0)};
  StrokeRecorder recorderB{memory.data(), pairB, w.allowed.data(), memo.startRecording(1)};
  draw(recorderA, recorderB);
  memo.keep(keyA, recorderA.next);
  memo.keep(keyB, recorderB.next);
}

void drawEnemy(DisplayMemory& memory, int x, int y, int attitude) {
  x = to16(x);
  y = to16(y);
  if (attitude == 0) y += kLevelPictureDrop;
  const SpriteBitmap& picture = attitude > 0   ? enemyBankRightSprite
                                : attitude < 0 ? enemyBankLeftSprite
                                               : enemyLevelSprite;
  const int left = byteColumn(x);
  const std::uint8_t* source = picture.bytes;
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.widthBytes; ++column) {
      putViewByte(memory, y + row, left + column, *source++);
    }
  }
}

void eraseEnemy(DisplayMemory& memory, int x, int y) {
  x = to16(x);
  y = to16(y);
  const int left = byteColumn(x);
  for (int row = 0; row < kEnemyBlockRows; ++row) {
    for (int column = 0; column < kEnemyBlockBytes; ++column) putViewByte(memory, y + row, left + column, 0);
  }
}

}  // namespace vx
