#pragma once
// The walks of a planned line (line_plan.h) and where they put their pixels:
// display memory through the window's mask, its strokes kept or not.
// Internal to video/.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"
#include "video/line_plan.h"

namespace vx::video_lines {

// Where each screen row begins in display memory, so that the per-pixel work
// of the lines is a table look-up and an add.
inline constexpr auto kRowStart = [] {
  std::array<std::uint16_t, kScreenHeight> start{};
  for (int row = 0; row < kScreenHeight; ++row)
    start[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(displayOffset(0, row));
  return start;
}();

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
inline const std::array<std::uint16_t, 64> kPairBits = [] {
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

// The pixel bits of pixel x of its byte, by x mod 4.
inline constexpr std::array<std::uint8_t, 4> kPointBits = {0xC0, 0x30, 0x0C, 0x03};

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

// The points of a steep line's plan, going the ways Sx and Sy, in the order
// of the walk. The one walk of each kind, for the sinks below and for
// forEachSteepPoint.
//
// Columns: each column's run, a point a row: column(x) gives what takes the
// rows y of column x, so that the work of a column is done once.
template <int Sx, int Sy, typename Column>
[[gnu::always_inline]] inline void walkColumns(const LinePlan& plan, Column&& column) {
  forEachRun<Sy>(plan, [&](int k, int first, int last) {
    auto row = column(plan.firstMinor + Sx * k);
    for (int left = Sy * (last - first), y = first; left >= 0; --left, y += Sy) row(y);
  });
}

// Points: one a row, walked with the error term: visit(x, y) for each.
template <int Sx, int Sy, typename Visit>
[[gnu::always_inline]] inline void walkPoints(const LinePlan& plan, Visit&& visit) {
  auto err = static_cast<int>(plan.err);
  const auto straightErr = static_cast<int>(plan.straightErr);
  const auto sideways = static_cast<int>(plan.diagonalErr - plan.straightErr);
  int x = plan.x, y = plan.y;
  for (int k = plan.count - 1;; --k) {
    visit(x, y);
    if (k == 0) break;
    const int diagonal = ~(err >> 31);  // -1 where the error term is not negative, else 0
    err += straightErr + (diagonal & sideways);
    x -= Sx * diagonal;
    y += Sy;
  }
}

template <int Sx, int Sy, typename Sink>
[[gnu::noinline]] Sink drawColumns(Sink sink, const LinePlan& plan) {
  walkColumns<Sx, Sy>(plan, [&](int x) {
    const auto column = static_cast<unsigned>(x);
    const std::size_t byte = column >> 2;
    const unsigned bits = kPointBits[column & 3];
    return [&sink, byte, bits](int y) { sink.add(kRowStart[static_cast<std::size_t>(y)] + byte, bits); };
  });
  return sink;
}

template <int Sx, int Sy, typename Sink>
[[gnu::noinline]] Sink drawPoints(Sink sink, const LinePlan& plan) {
  walkPoints<Sx, Sy>(plan, [&](int x, int y) {
    const auto column = static_cast<unsigned>(x);
    sink.add(kRowStart[static_cast<std::size_t>(y)] + (column >> 2), kPointBits[column & 3]);
  });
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
    // Not a timed choice: a run is at most wholeRuns + 1 pixels, and five is
    // the most that two bytes always hold (from a byte's last pixel, six
    // reach a third byte).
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
inline void drawPlan(Sink& sink, const LinePlan& plan) {
  switch (plan.kind) {
    case LinePlan::Kind::Nothing: break;
    case LinePlan::Kind::Span: putSpan(sink, plan.y, plan.from, plan.to); break;
    case LinePlan::Kind::Rows: sink = byDirection<Sink, RowsLoop>(sink, plan); break;
    case LinePlan::Kind::Columns: sink = byDirection<Sink, ColumnsLoop>(sink, plan); break;
    case LinePlan::Kind::Points: sink = byDirection<Sink, PointsLoop>(sink, plan); break;
  }
}

// Calls visit(x, y) for every point of a plan of a steep line (Columns, Points).
template <typename Visit>
inline void forEachSteepPoint(const LinePlan& plan, Visit&& visit) {
  const auto walk = [&]<int Sx, int Sy>() {
    if (plan.kind == LinePlan::Kind::Columns)
      walkColumns<Sx, Sy>(plan, [&](int x) { return [&visit, x](int y) { visit(x, y); }; });
    if (plan.kind == LinePlan::Kind::Points) walkPoints<Sx, Sy>(plan, visit);
  };
  if (plan.sx > 0) return plan.sy > 0 ? walk.template operator()<1, 1>() : walk.template operator()<1, -1>();
  return plan.sy > 0 ? walk.template operator()<-1, 1>() : walk.template operator()<-1, -1>();
}

}  // namespace vx::video_lines
