#pragma once
// The picture as the period graphics adapter held it: 16384 bytes in two banks.
// Even rows start at byte 0, odd rows at byte 8192; 80 bytes a row, four 2-bit
// pixels a byte with the leftmost pixel in bits 7-6. Bytes 8000..8191 and
// 16192..16383 hold no pixels. Everything that draws, and everything that shows
// the picture, works on this one array.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::size_t kDisplayBytes = 16384;
inline constexpr std::size_t kOddBankOffset = 8192;
inline constexpr int kBytesPerRow = 80;

using DisplayMemory = std::array<std::uint8_t, kDisplayBytes>;

constexpr bool onScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// Byte holding pixel (x, y); only for pixels on the screen.
constexpr std::size_t displayOffset(int x, int y) {
  return static_cast<std::size_t>(y % 2) * kOddBankOffset + static_cast<std::size_t>(y / 2) * kBytesPerRow +
         static_cast<std::size_t>(x / 4);
}

// Shift that brings pixel x's two bits to the bottom of its byte.
constexpr int pixelShift(int x) { return 6 - 2 * (x % 4); }

constexpr int pixelAt(const DisplayMemory& memory, int x, int y) {
  return (memory[displayOffset(x, y)] >> pixelShift(x)) & 3;
}

constexpr void putPixel(DisplayMemory& memory, int x, int y, int colour) {
  const std::size_t offset = displayOffset(x, y);
  const int shift = pixelShift(x);
  const auto cleared = static_cast<unsigned>(memory[offset]) & ~(3u << shift);
  memory[offset] = static_cast<std::uint8_t>(cleared | ((static_cast<unsigned>(colour) & 3u) << shift));
}

// Pixels left..right (inclusive, on the screen) of row y in one colour, a byte
// at a time.
constexpr void putRowSpan(DisplayMemory& memory, int y, int left, int right, int colour) {
  const std::size_t row = displayOffset(0, y);
  const auto colourBytes = static_cast<unsigned>((colour & 3) * 0x55);
  for (int byte = left / 4; byte <= right / 4; ++byte) {
    const int from = (left > byte * 4 ? left : byte * 4) - byte * 4;
    const int to = (right < byte * 4 + 3 ? right : byte * 4 + 3) - byte * 4;
    const unsigned mask = (0xFFu >> (2 * from)) & (0xFFu << (2 * (3 - to))) & 0xFFu;
    std::uint8_t& target = memory[row + static_cast<std::size_t>(byte)];
    target = static_cast<std::uint8_t>((target & ~mask) | (colourBytes & mask));
  }
}

}  // namespace vx
