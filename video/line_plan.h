#pragma once
// The line planner: where a line crosses its window, found from its ends, and
// how to walk that part (line_walk.h walks it). Internal to video/.

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/display_memory.h"

namespace vx::video_lines {

// Which pixels of each byte of display memory a line may draw, two bits a
// pixel set where the pixel may change, so that a line finds them in one
// look-up for two bytes at once. The bytes beyond the mask allow none.
using PixelsByOffset = std::array<std::uint8_t, kDisplayBytes>;

// The rectangle a line may draw in, and what it may draw there.
struct Window {
  int left, right, top, bottom;
  const PixelsByOffset& allowed;
};

// The part of a line inside its window, found from its ends: how to walk it.
// The walk is Bresenham's, as video/pixel_at_a_time_lines.h defines it point by
// point (the tests hold every line to that definition): it visits every point
// from (x1, y1) to (x2, y2), however far off the screen; at each step it moves
// one along the major axis and, where its error term is not negative (a tie
// included), one along the minor axis too. After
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

LinePlan planLine(int x1, int y1, int x2, int y2, const Window& window);

}  // namespace vx::video_lines
