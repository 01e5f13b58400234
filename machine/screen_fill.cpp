// Flood fill: spreads 4-connected from the seed over every pixel that is not
// the border colour, repainting what it covers. A seed that is border-coloured
// or off the screen fills nothing. What it covers is the seed's connected
// region of the picture as it was, whatever order it is walked in, so the
// walk goes a row's 320 pixels at a time as bits: the open pixels of a row
// (not the border colour, not yet visited), its runs found by bit scans and
// painted a byte at a time. All scratch space is kept in the screen (the
// seeds' room made at its first fill), so later fills allocate nothing.
#include <algorithm>
#include <bit>

#include "machine/display_memory.h"
#include "machine/screen.h"

namespace vx {

namespace {

constexpr int kWordBits = 64;
constexpr int kRowWords = Screen::kFillRowWords;
using RowBits = std::array<std::uint64_t, kRowWords>;

// For each border colour and byte (four pixels, the leftmost in bits 7-6):
// the pixels that are not the border, the leftmost in bit 0.
constexpr auto kNotBorder = [] {
  std::array<std::array<std::uint8_t, 256>, 4> table{};
  for (int border = 0; border < 4; ++border)
    for (int byte = 0; byte < 256; ++byte)
      for (int pixel = 0; pixel < 4; ++pixel)
        if (((byte >> (6 - 2 * pixel)) & 3) != border)
          table[static_cast<std::size_t>(border)][static_cast<std::size_t>(byte)] |=
              static_cast<std::uint8_t>(1u << pixel);
  return table;
}();

// The open pixels of a row (not the border colour, not yet visited), read 64
// at a time as the walk needs them.
class OpenRow {
 public:
  OpenRow(const std::uint8_t* bytes, const RowBits& seen, const std::array<std::uint8_t, 256>& notBorder)
      : bytes_(bytes), seen_(seen), notBorder_(notBorder) {}

  std::uint64_t word(int w) const {
    std::uint64_t bits = 0;
    const std::uint8_t* bytes = bytes_ + 16 * w;
    for (int i = 0; i < 16; ++i) bits |= std::uint64_t{notBorder_[bytes[i]]} << (4 * i);
    return bits & ~seen_[static_cast<std::size_t>(w)];
  }
  bool at(int x) const { return (word(x / kWordBits) >> (x % kWordBits) & 1) != 0; }
  // The first pixel at or after x that is open (or, with `closed`, not open);
  // kScreenWidth if none.
  int next(int x, bool closed) const {
    for (int w = x / kWordBits; w < kRowWords; ++w) {
      std::uint64_t look = closed ? ~word(w) : word(w);
      if (w == x / kWordBits) look &= ~std::uint64_t{0} << (x % kWordBits);
      if (look != 0) return std::min(kScreenWidth, w * kWordBits + std::countr_zero(look));
    }
    return kScreenWidth;
  }
  // Where the run of open pixels through x starts.
  int runStart(int x) const {
    for (int w = x / kWordBits; w >= 0; --w) {
      std::uint64_t closed = ~word(w);
      if (w == x / kWordBits && x % kWordBits != kWordBits - 1) closed &= (std::uint64_t{2} << (x % kWordBits)) - 1;
      if (closed != 0) return w * kWordBits + (kWordBits - std::countl_zero(closed));
    }
    return 0;
  }

 private:
  const std::uint8_t* bytes_;
  const RowBits& seen_;
  const std::array<std::uint8_t, 256>& notBorder_;
};

}  // namespace

void Screen::floodFill(int x, int y, int fill, int border) {
  border &= 3;
  if (!onScreen(x, y) || pixelAt(memory_, x, y) == border) return;
  if (fillStack_.capacity() == 0) fillStack_.reserve(2u * kScreenWidth * kScreenHeight);
  const auto& notBorder = kNotBorder[static_cast<std::size_t>(border)];
  const auto fillBytes = static_cast<std::uint8_t>((fill & 3) * 0x55);
  auto openRow = [&](int row) {
    return OpenRow(&memory_[displayOffset(0, row)], fillVisited_[static_cast<std::size_t>(row)], notBorder);
  };
  // Pixels left..right of a row (inclusive) in the fill colour, marked visited.
  auto paint = [&](int row, int left, int right) {
    std::uint8_t* bytes = &memory_[displayOffset(0, row)];
    for (int byte = left / 4; byte <= right / 4; ++byte) {
      const int from = std::max(left, byte * 4) - byte * 4;
      const int to = std::min(right, byte * 4 + 3) - byte * 4;
      const auto mask = static_cast<std::uint8_t>((0xFFu >> (2 * from)) & (0xFFu << (2 * (3 - to))));
      bytes[byte] = static_cast<std::uint8_t>((bytes[byte] & ~mask) | (fillBytes & mask));
    }
    RowBits& seen = fillVisited_[static_cast<std::size_t>(row)];
    for (int px = left; px <= right;) {
      const int w = px / kWordBits;
      const int last = std::min(right, w * kWordBits + kWordBits - 1);
      const int count = last - px + 1;
      const std::uint64_t bits = count == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
      seen[static_cast<std::size_t>(w)] |= bits << (px % kWordBits);
      px = last + 1;
    }
  };
  auto pack = [](int px, int py) { return static_cast<std::uint32_t>(py * kScreenWidth + px); };

  int top = y, bottom = y;
  fillStack_.clear();
  fillStack_.push_back(pack(x, y));
  while (!fillStack_.empty()) {
    const std::uint32_t seed = fillStack_.back();
    fillStack_.pop_back();
    const int sy = static_cast<int>(seed / kScreenWidth);
    const int sx = static_cast<int>(seed % kScreenWidth);
    const OpenRow open = openRow(sy);
    if (!open.at(sx)) continue;
    const int left = open.runStart(sx);
    const int right = open.next(sx, true) - 1;
    paint(sy, left, right);
    top = std::min(top, sy);
    bottom = std::max(bottom, sy);
    // A seed for every run of open pixels the span touches above and below.
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      const OpenRow next = openRow(ny);
      for (int px = next.next(left, false); px <= right; px = next.next(next.next(px, true), false))
        fillStack_.push_back(pack(px, ny));
    }
  }
  // The visited map clear again for the next fill: only the rows this one
  // painted hold marks.
  for (int row = top; row <= bottom; ++row) fillVisited_[static_cast<std::size_t>(row)].fill(0);
}

}  // namespace vx
