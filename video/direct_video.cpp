#include "video/direct_video.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "machine/display_memory.h"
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

// Byte of pixel (x, y), both on the screen.
inline std::size_t pixelOffset(int x, int y) {
  return kRowStart[static_cast<std::size_t>(y)] + (static_cast<unsigned>(x) >> 2);
}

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

// Colour c in every pixel of a byte, as the pixel mask table writes it.
const std::array<std::uint8_t, 4> kColourBytes = [] {
  std::array<std::uint8_t, 4> bytes{};
  for (int colour = 0; colour < 4; ++colour)
    for (int pixel = 0; pixel < 4; ++pixel)
      bytes[static_cast<std::size_t>(colour)] |= pixelMaskTable[static_cast<std::size_t>(4 * pixel + colour)].orByte;
  return bytes;
}();

// The rectangle a line may draw in.
struct Window {
  int left, right, top, bottom;
};

constexpr Window kViewWindow{0, kScreenWidth - 1, kViewTop, kViewBottom};
constexpr Window kAdiWindow{kAdiLeft, kAdiRight, kAdiTop, kAdiBottom};

// Where a line's walk puts its pixels: each byte it touches, with the pixels
// of the byte it wants; the sink keeps those the mask lets through.
//  - MemoryWriter writes them in the line's colour at once;
//  - StrokeRecorder keeps them as strokes, to be written in any colour, now
//    and whenever the same line is drawn again (the mask never changes).
struct MemoryWriter {
  DisplayMemory& memory;
  std::uint8_t colourByte;
  const PixelsByCode& allowed;
  void add(std::size_t offset, std::uint8_t wanted) {
    const auto pixels = static_cast<std::uint8_t>(wanted & allowed[cockpitMask[offset]]);
    memory[offset] = static_cast<std::uint8_t>((memory[offset] & ~pixels) | (colourByte & pixels));
  }
};

// The pixels of one display byte that a line sets.
struct Stroke {
  std::uint16_t offset;
  std::uint8_t pixels;
};

// The strokes of one line, found once. No line in a window needs more than
// `Capacity` (a span of n pixels touches at most n / 4 + 2 bytes: for the
// view at most 80 + 2 * 162 bytes, for the indicator's face 12 + 2 * 39);
// should one ever need more, it is drawn all the same and not kept.
template <std::size_t Capacity>
struct LineStrokes {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool known = false;
  std::size_t count = 0;
  std::array<Stroke, Capacity + 1> strokes{};  // and the spare slot

  bool is(int ax1, int ay1, int ax2, int ay2) const {
    return known && x1 == ax1 && y1 == ay1 && x2 == ax2 && y2 == ay2;
  }
  void write(DisplayMemory& memory, std::uint8_t colourByte) const {
    for (std::size_t i = 0; i < count; ++i) {
      const Stroke stroke = strokes[i];
      std::uint8_t& byte = memory[stroke.offset];
      byte = static_cast<std::uint8_t>((byte & ~stroke.pixels) | (colourByte & stroke.pixels));
    }
  }
};

// Writes the line as a MemoryWriter does and keeps its strokes. It works on
// plain pointers of its own: held in registers, they need not be read again
// after every byte written to display memory.
struct StrokeRecorder {
  std::uint8_t* memory;
  std::uint8_t colourByte;
  const std::uint8_t* allowed;
  Stroke* next;
  Stroke* spare;  // the slot past the last: once reached, the strokes are too many to keep
  void add(std::size_t offset, std::uint8_t wanted) {
    const auto pixels = static_cast<std::uint8_t>(wanted & allowed[cockpitMask[offset]]);
    memory[offset] = static_cast<std::uint8_t>((memory[offset] & ~pixels) | (colourByte & pixels));
    // Stored always, kept only with pixels and while there is room: no branch
    // on what the mask let through.
    *next = {static_cast<std::uint16_t>(offset), pixels};
    next += (pixels != 0 && next != spare) ? 1 : 0;
  }
  bool overflowed() const { return next == spare; }
};

// The strokes of the last few lines drawn in one window, replaced in turn.
// The horizon is drawn again unchanged on most ticks, and a moved one is
// erased by the very line drawn the tick before; both are then written from
// their strokes without walking the line again. What is kept depends on the
// line's ends alone, never on the game or the picture, so it holds no state.
template <std::size_t Lines, std::size_t Capacity>
class StrokeMemo {
 public:
  // Draws the line in `colour`: from its strokes when they are kept, else by
  // `walk` on a recorder, keeping the strokes unless there were too many.
  template <typename Walk>
  void draw(DisplayMemory& memory, int x1, int y1, int x2, int y2, std::uint8_t colourByte, const PixelsByCode& allowed,
            Walk&& walk) {
    for (const auto& line : lines_)
      if (line.is(x1, y1, x2, y2)) return line.write(memory, colourByte);
    LineStrokes<Capacity>& line = lines_[next_];
    next_ = (next_ + 1) % Lines;
    line.known = false;
    StrokeRecorder recorder{memory.data(), colourByte, allowed.data(), line.strokes.data(),
                            line.strokes.data() + Capacity};
    walk(recorder);
    line.count = static_cast<std::size_t>(recorder.next - line.strokes.data());
    if (recorder.overflowed()) return;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.known = true;
  }

 private:
  std::array<LineStrokes<Capacity>, Lines> lines_{};
  std::size_t next_ = 0;
};

// Pixels from..to (from <= to, both on the screen) of row y. A span of a
// sloping line's row is short: when it lies within two bytes both are given
// (the second with no pixels where the span ends in the first; byte offset
// + 1 is always inside display memory).
template <typename Sink>
[[gnu::always_inline]] inline void putSpan(Sink& sink, int y, int from, int to) {
  const std::size_t row = kRowStart[static_cast<std::size_t>(y)];
  const int first = from >> 2;
  const int last = to >> 2;
  if (last - first <= 1) {
    const int length = to - 4 * first;  // pixels 0..7 of the two bytes
    const auto both = static_cast<unsigned>((0xFFFFu >> (2 * (from & 3))) & (0xFFFFu << (14 - 2 * length)));
    const std::size_t offset = row + static_cast<std::size_t>(first);
    sink.add(offset, static_cast<std::uint8_t>(both >> 8));
    sink.add(offset + 1, static_cast<std::uint8_t>(both));
    return;
  }
  const auto head = static_cast<std::uint8_t>(0xFFu >> (2 * (from & 3)));
  const auto tail = static_cast<std::uint8_t>(0xFFu << (6 - 2 * (to & 3)));
  sink.add(row + static_cast<std::size_t>(first), head);
  for (int column = first + 1; column < last; ++column) sink.add(row + static_cast<std::size_t>(column), 0xFF);
  sink.add(row + static_cast<std::size_t>(last), tail);
}

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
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

// Point by point, for steep lines and for lines whose rows are too short to
// be worth a span: the steps with the major coordinate in the window, narrowed
// to those with the minor one in it too, then walked with the error term from
// the first of them. `major` >= 1.
template <bool XMajor, typename Sink>
[[gnu::always_inline]] inline void walkPoints(Sink& sink, int x1, int y1, int sx, int sy, std::int64_t major,
                                              std::int64_t minor, const Window& window) {
  Steps steps = XMajor ? stepsWithin(x1, sx, major, window.left, window.right)
                       : stepsWithin(y1, sy, major, window.top, window.bottom);
  const Steps minors = XMajor ? stepsWithin(y1, sy, minor, window.top, window.bottom)
                              : stepsWithin(x1, sx, minor, window.left, window.right);
  if (steps.from > steps.to || minors.from > minors.to) return;
  if (minor > 0) {
    const std::int64_t divisor = 2 * minor;
    steps.from = std::max(steps.from, ceilDiv(2 * major * minors.from - major, divisor));
    steps.to = std::min(steps.to, ceilDiv(2 * major * minors.to + major, divisor) - 1);
  }
  if (steps.from > steps.to) return;
  const std::int64_t moved = floorDiv(2 * minor * steps.from + major, 2 * major);
  std::int64_t err = 2 * minor * (steps.from + 1) - major - 2 * major * moved;
  auto x = static_cast<int>(x1 + sx * (XMajor ? steps.from : moved));
  auto y = static_cast<int>(y1 + sy * (XMajor ? moved : steps.from));
  const std::int64_t diagonalErr = 2 * minor - 2 * major, straightErr = 2 * minor;
  for (std::int64_t step = steps.from; step <= steps.to; ++step) {
    const auto shift = static_cast<unsigned>(6 - 2 * (x & 3));
    sink.add(pixelOffset(x, y), static_cast<std::uint8_t>(3u << shift));
    const bool diagonal = err >= 0;
    err += diagonal ? diagonalErr : straightErr;
    if (XMajor) {
      x += sx;
      y += diagonal ? sy : 0;
    } else {
      y += sy;
      x += diagonal ? sx : 0;
    }
  }
}

// The line walk of both direct-video lines, clipped to `window`. The walk
// visits every point from (x1, y1) to (x2, y2), however far off the screen;
// at each step it moves one along the major axis and, where its error term is
// not negative (a tie included), one along the minor axis too. After `step`
// steps the minor axis has moved floor((2 * minor * step + major) / (2 * major))
// times, so the points inside the window are found without walking the rest,
// and each row of a mostly level line is drawn as one span of bytes.
template <typename Sink>
[[gnu::always_inline]] inline void walkLine(Sink& sink, int x1, int y1, int x2, int y2, const Window& window) {
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  const std::int64_t ax = std::abs(static_cast<std::int64_t>(x2) - x1);
  const std::int64_t ay = std::abs(static_cast<std::int64_t>(y2) - y1);
  if (ax >= ay) {
    const std::int64_t major = ax, minor = ay;
    // Rows of fewer than about three pixels cost less point by point.
    if (3 * minor > major) return walkPoints<true>(sink, x1, y1, sx, sy, major, minor, window);
    // Steps with x in the window, and with y in the window.
    Steps steps = stepsWithin(x1, sx, major, window.left, window.right);
    const Steps rows = stepsWithin(y1, sy, minor, window.top, window.bottom);
    if (steps.from > steps.to || rows.from > rows.to) return;
    if (major == 0) {
      putSpan(sink, y1, x1, x1);
      return;
    }
    const auto rowsAt = [&](std::int64_t step) { return floorDiv(2 * minor * step + major, 2 * major); };
    const std::int64_t firstRow = std::max(rows.from, rowsAt(steps.from));
    const std::int64_t lastRow = std::min(rows.to, rowsAt(steps.to));
    if (minor == 0) {
      const auto a = static_cast<int>(x1 + sx * steps.from), b = static_cast<int>(x1 + sx * steps.to);
      putSpan(sink, y1, std::min(a, b), std::max(a, b));
      return;
    }
    // Row k (of the minor axis) holds the steps from ceil((2Mk - M) / 2m) to
    // ceil((2Mk + M) / 2m) - 1. The end of each row's steps is kept as a
    // quotient and remainder so that the next row's needs no division.
    const std::int64_t divisor = 2 * minor;
    const std::int64_t wholeRows = (2 * major) / divisor, restRows = (2 * major) % divisor;
    std::int64_t numerator = 2 * major * firstRow + major;
    std::int64_t endQuotient = ceilDiv(numerator, divisor);
    std::int64_t endRemainder = endQuotient * divisor - numerator;
    std::int64_t begin = std::max<std::int64_t>(ceilDiv(2 * major * firstRow - major, divisor), 0);
    // The walk in the window, as spans: every row but the first and last
    // lies wholly inside the steps in the window, and each holds one step or more.
    begin = std::max(begin, steps.from);
    auto y = static_cast<int>(y1 + sy * firstRow);
    for (std::int64_t k = firstRow; k <= lastRow; ++k) {
      const std::int64_t end = std::min(endQuotient - 1, steps.to);
      const auto a = static_cast<int>(x1 + sx * begin), b = static_cast<int>(x1 + sx * end);
      putSpan(sink, y, sx > 0 ? a : b, sx > 0 ? b : a);
      begin = end + 1;
      y += sy;
      endQuotient += wholeRows;
      endRemainder -= restRows;
      const bool carry = endRemainder < 0;
      endRemainder += carry ? divisor : 0;
      endQuotient += carry ? 1 : 0;
    }
    return;
  }
  walkPoints<false>(sink, x1, y1, sx, sy, ay, ax, window);
}

// The line in `colour`, from its strokes when the memo has them.
template <std::size_t Lines, std::size_t Capacity>
void drawLine(DisplayMemory& memory, StrokeMemo<Lines, Capacity>& memo, int x1, int y1, int x2, int y2, int colour,
              const Window& window, const PixelsByCode& allowed) {
  const std::uint8_t colourByte = kColourBytes[static_cast<std::size_t>(colour & 3)];
  memo.draw(memory, x1, y1, x2, y2, colourByte, allowed,
            [&](auto& recorder) { walkLine(recorder, x1, y1, x2, y2, window); });
}

// The memos of the two windows: the horizon erased and drawn, the deck's
// lines; the indicator's four lines of the band.
thread_local StrokeMemo<4, 512> viewStrokes;
thread_local StrokeMemo<8, 128> faceStrokes;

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

// Draws one pixel of the indicator's face; the caller has put (x, y) on the screen.
inline void plotAdiPixel(DisplayMemory& memory, int x, int y, int colour) {
  const auto shift = static_cast<unsigned>(6 - 2 * (x & 3));
  MemoryWriter writer{memory, kColourBytes[static_cast<std::size_t>(colour & 3)], kFacePixels};
  writer.add(pixelOffset(x, y), static_cast<std::uint8_t>(3u << shift));
}

}  // namespace

void viewLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  if ((y1 <= kViewTop && y2 < kViewTop) || (y1 >= kViewBottom && y2 > kViewBottom)) return;
  drawLine(memory, viewStrokes, x1, y1, x2, y2, colour, kViewWindow, kViewPixels);
}

void adiLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  if ((x1 <= kAdiLeft && x2 < kAdiLeft) || (x1 >= kAdiRight && x2 > kAdiRight) || (y1 <= kAdiTop && y2 < kAdiTop) ||
      (y1 >= kAdiBottom && y2 > kAdiBottom)) {
    return;
  }
  drawLine(memory, faceStrokes, x1, y1, x2, y2, colour, kAdiWindow, kFacePixels);
}

void adiPixel(DisplayMemory& memory, int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  plotAdiPixel(memory, x, y, colour);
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
