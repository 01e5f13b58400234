// The pixel mask table against the byte layout of display memory.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "machine/display_memory.h"
#include "video/video_tables.h"

namespace vx {
namespace {

TEST(PixelMaskTable, EntriesAsTabled) {
  struct Row {
    std::uint8_t andByte;
    std::array<std::uint8_t, 4> orBytes;
  };
  constexpr std::array<Row, 4> kRows = {{{0x3F, {0x00, 0x40, 0x80, 0xC0}},
                                         {0xCF, {0x00, 0x10, 0x20, 0x30}},
                                         {0xF3, {0x00, 0x04, 0x08, 0x0C}},
                                         {0xFC, {0x00, 0x01, 0x02, 0x03}}}};
  for (std::size_t pixel = 0; pixel < 4; ++pixel) {
    for (std::size_t colour = 0; colour < 4; ++colour) {
      const auto& entry = pixelMaskTable[4 * pixel + colour];
      EXPECT_EQ(entry.andByte, kRows[pixel].andByte) << "x mod 4 = " << pixel;
      EXPECT_EQ(entry.orByte, kRows[pixel].orBytes[colour]) << "x mod 4 = " << pixel << ", colour " << colour;
    }
  }
}

// Writing through the table sets the same pixel as the display memory does,
// and leaves the byte's other three pixels alone, whatever the byte held.
TEST(PixelMaskTable, WritesOnePixelOfTheByte) {
  for (int x = 0; x < 4; ++x) {
    for (int colour = 0; colour < 4; ++colour) {
      const auto& entry = pixelMaskTable[static_cast<std::size_t>(4 * x + colour)];
      for (int before = 0; before < 256; ++before) {
        DisplayMemory expected{};
        expected[0] = static_cast<std::uint8_t>(before);
        putPixel(expected, x, 0, colour);
        const auto written = static_cast<std::uint8_t>((before & entry.andByte) | entry.orByte);
        ASSERT_EQ(written, expected[0]) << "x " << x << ", colour " << colour << ", byte " << before;
      }
    }
  }
}

}  // namespace
}  // namespace vx
