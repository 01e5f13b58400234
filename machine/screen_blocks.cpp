#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/display_memory.h"
#include "machine/screen.h"

namespace vx {

void Screen::grabBlock(int x1, int y1, int x2, int y2, PixelBlock& into) const {
  // No real block is larger than the screen; the cap keeps absurd corners harmless.
  constexpr int kLargestSide = 1024;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  into.width = std::min(std::max(x1, x2) - left + 1, kLargestSide);
  into.height = std::min(std::max(y1, y2) - top + 1, kLargestSide);
  into.pixels.resize(static_cast<std::size_t>(into.width * into.height));
  std::size_t at = 0;
  for (int row = 0; row < into.height; ++row)
    for (int column = 0; column < into.width; ++column) {
      const int colour = readPixel(left + column, top + row);
      into.pixels[at++] = static_cast<std::uint8_t>(colour < 0 ? 0 : colour);
    }
}

namespace {

// Four pixels of a block (colours in the low two bits of four bytes) as one
// display byte, the first pixel in the top bits.
inline std::uint8_t packFour(const std::uint8_t* pixels) {
  // The four bytes read at once, the first in the low eight bits.
  std::uint32_t four;
  std::memcpy(&four, pixels, sizeof four);
  if constexpr (std::endian::native == std::endian::big) four = __builtin_bswap32(four);
  four &= 0x03030303u;
  // Moves the four colours to bits 30, 28, 26 and 24; the other products land
  // below bit 24 or above bit 31 without carrying into those eight bits.
  constexpr std::uint32_t kGather = (1u << 30) | (1u << 20) | (1u << 10) | 1u;
  return static_cast<std::uint8_t>((four * kGather) >> 24);
}

// Eight pixels as two display bytes, written at `target`: the gather of
// packFour in each half of a 64-bit word, whose products land in bits 24..31
// and 56..63 with no two of the others sharing a bit, so that nothing carries
// into those sixteen.
inline void putEight(std::uint8_t* target, const std::uint8_t* pixels) {
  std::uint64_t eight;
  std::memcpy(&eight, pixels, sizeof eight);
  if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
  eight &= 0x0303030303030303u;
  constexpr std::uint64_t kGather = (1u << 30) | (1u << 20) | (1u << 10) | 1u;
  const std::uint64_t gathered = eight * kGather;
  target[0] = static_cast<std::uint8_t>(gathered >> 24);
  target[1] = static_cast<std::uint8_t>(gathered >> 56);
}

}  // namespace

void Screen::putBlock(int x, int y, const PixelBlock& block, PutMode mode) {
  // Clipped once to the screen; then each row is written a display byte at a
  // time: the pixels of a byte packed together and stored with one write.
  const long long left = std::max<long long>(x, 0);
  const long long right = std::min<long long>(static_cast<long long>(x) + block.width, kScreenWidth) - 1;
  const long long top = std::max<long long>(y, 0);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + block.height, kScreenHeight) - 1;
  if (left > right || top > bottom) return;
  const bool copy = mode == PutMode::Copy;
  for (auto row = static_cast<int>(top); row <= bottom; ++row) {
    const std::uint8_t* source = block.pixels.data() +
                                 static_cast<std::size_t>(row - y) * static_cast<std::size_t>(block.width) +
                                 static_cast<std::size_t>(left - x);
    std::uint8_t* bytes = memory_.data() + displayOffset(0, row);
    auto px = static_cast<int>(left);
    const auto last = static_cast<int>(right);
    // A byte the block covers only in part: pixel by pixel within it.
    const auto partByte = [&] {
      std::uint8_t& target = bytes[px >> 2];
      unsigned value = 0, pixels = 0;
      do {
        const auto shift = static_cast<unsigned>(pixelShift(px));
        value |= (static_cast<unsigned>(*source++) & 3u) << shift;
        pixels |= 3u << shift;
        ++px;
      } while ((px & 3) != 0 && px <= last);
      target = static_cast<std::uint8_t>(copy ? ((target & ~pixels) | value) : (target ^ value));
    };
    if ((px & 3) != 0) partByte();
    // The whole bytes in one plain loop of their own.
    const int wholeBytes = (last + 1 - px) / 4;
    std::uint8_t* target = bytes + (px >> 2);
    if (copy) {
      int i = 0;
      for (; i + 2 <= wholeBytes; i += 2) putEight(target + i, source + 4 * i);
      if (i < wholeBytes) target[i] = packFour(source + 4 * i);
    } else {
      for (int i = 0; i < wholeBytes; ++i) target[i] = static_cast<std::uint8_t>(target[i] ^ packFour(source + 4 * i));
    }
    source += 4 * wholeBytes;
    px += 4 * wholeBytes;
    if (px <= last) partByte();
  }
}

}  // namespace vx
