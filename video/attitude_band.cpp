#include <algorithm>
#include <array>
#include <cstdlib>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"
#include "video/direct_video.h"
#include "video/line_plan.h"
#include "video/line_walk.h"
#include "video/line_windows.h"

namespace vx {

using namespace video_lines;

namespace {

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

}  // namespace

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
  // Ends this near need no holding to 16 bits, moved or not: not a timed
  // choice, a round figure below 32767 - 2 (the band moves a line by 2 at most).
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

}  // namespace vx
