#include <cstddef>
#include <cstdint>

#include "machine/display_memory.h"
#include "video/direct_video.h"
#include "video/line_windows.h"
#include "video/video_tables.h"

namespace vx {

using video_lines::to16;

namespace {

// The sprite block that eraseEnemy clears covers every picture drawn at the same
// (x, y): the banked ones (5 x 17 from row y) and the level one (6 x 6 from y + 4).
constexpr int kEnemyBlockBytes = 6;
constexpr int kEnemyBlockRows = 17;
constexpr int kLevelPictureDrop = 4;

// Offset of byte column `column` of screen row `row` (both on the screen).
constexpr std::size_t rowByteOffset(int row, int column) {
  return static_cast<std::size_t>(row % 2) * kOddBankOffset + static_cast<std::size_t>(row / 2) * kBytesPerRow +
         static_cast<std::size_t>(column);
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

}  // namespace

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
