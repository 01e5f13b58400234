// The enemy pictures, byte by byte and pixel by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "video/video_tables.h"

namespace vx {
namespace {

// Compares the enemy sprite tables with pictures written out by hand. Each expected row is given
// twice, as raw bytes and as a string of pixels; expectSprite checks the size, then every byte,
// and decodes the bytes into a string to compare with the drawn one. A slip in the table or in
// either form of the expectation therefore shows up. The tests only supply the data.
struct SpriteRow {
  std::vector<std::uint8_t> bytes;
  std::string pixels;  // X colour 3, . colour 0
};

struct SpriteCase {
  const char* name;
  // Points at the sprite table itself and does not own it.
  const SpriteBitmap* sprite;
  std::vector<SpriteRow> rows;
};

// Rows must not be empty, since the width is taken from the first one, and every row needs as many
// bytes as that first row because only its length is checked.
void expectSprite(const SpriteCase& expected) {
  SCOPED_TRACE(expected.name);
  const SpriteBitmap& sprite = *expected.sprite;
  // A wrong height ends the helper here, before the loop could index past the expected rows.
  ASSERT_EQ(sprite.height, static_cast<int>(expected.rows.size()));
  ASSERT_EQ(sprite.widthBytes, static_cast<int>(expected.rows.front().bytes.size()));
  for (int row = 0; row < sprite.height; ++row) {
    const SpriteRow& want = expected.rows[static_cast<std::size_t>(row)];
    std::string pixels;
    for (int column = 0; column < sprite.widthBytes; ++column) {
      // Rows follow each other without padding. In the level picture, 6 bytes wide, row 2 and
      // column 1 give index 13, the byte 0x3F.
      const std::uint8_t byte = sprite.bytes[row * sprite.widthBytes + column];
      EXPECT_EQ(byte, want.bytes[static_cast<std::size_t>(column)]) << "row " << row << ", byte " << column;
      // The leftmost pixel sits in the top two bits, hence the count down from 6. 0x3F is 00 11 11
      // 11 and reads as .XXX.
      for (int shift = 6; shift >= 0; shift -= 2) {
        const int colour = (byte >> shift) & 3;
        // Colours 1 and 2 turn into a question mark, which no expected string contains, and so
        // they always fail the comparison.
        pixels += colour == 3 ? 'X' : colour == 0 ? '.' : '?';
      }
    }
    EXPECT_EQ(pixels, want.pixels) << "row " << row;
  }
}

// Six rows of 24 pixels, symmetrical about the middle: a pixel at column c has its partner at 23 -
// c, such as 3 and 20 in the top row.
TEST(EnemySprites, LevelPicture) {
  expectSprite({"enemyLevelSprite",
                &enemyLevelSprite,
                {{{0x03, 0x00, 0x00, 0x00, 0x00, 0xC0}, "...X................X..."},
                 {{0x03, 0x00, 0x03, 0xC0, 0x00, 0xC0}, "...X.......XX.......X..."},
                 {{0x03, 0x3F, 0x0F, 0xF0, 0xFC, 0xC0}, "...X.XXX..XXXX..XXX.X..."},
                 {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "XXXXXXXXXXXXXXXXXXXXXXXX"},
                 {{0x00, 0x3F, 0x0F, 0xF0, 0xFC, 0x00}, ".....XXX..XXXX..XXX....."},
                 {{0x00, 0x00, 0x03, 0xC0, 0x00, 0x00}, "...........XX..........."}}});
}

// Seventeen rows of 20 pixels, of which columns 17 to 19 stay blank. The shape itself is 17 pixels
// wide and starts at the left edge of its bytes.
TEST(EnemySprites, BankedRightPicture) {
  expectSprite({"enemyBankRightSprite",
                &enemyBankRightSprite,
                {{{0xC0, 0xC0, 0x00, 0x00, 0x00}, "X...X..............."},
                 {{0x33, 0x00, 0x00, 0x00, 0x00}, ".X.X................"},
                 {{0x0C, 0x00, 0x00, 0x00, 0x00}, "..X................."},
                 {{0x03, 0xC0, 0x00, 0x00, 0x00}, "...XX..............."},
                 {{0x03, 0xF0, 0x00, 0x00, 0x00}, "...XXX.............."},
                 {{0x00, 0xF0, 0x00, 0x00, 0x00}, "....XX.............."},
                 {{0x00, 0x0C, 0x00, 0x00, 0x00}, "......X............."},
                 {{0x00, 0x03, 0xF0, 0x00, 0x00}, ".......XXX.........."},
                 {{0x00, 0x03, 0xF0, 0x00, 0x00}, ".......XXX.........."},
                 {{0x00, 0x03, 0xF0, 0x00, 0x00}, ".......XXX.........."},
                 {{0x00, 0x00, 0x0C, 0x00, 0x00}, "..........X........."},
                 {{0x00, 0x00, 0x03, 0xC0, 0x00}, "...........XX......."},
                 {{0x00, 0x00, 0x03, 0xF0, 0xC0}, "...........XXX..X..."},
                 {{0x00, 0x00, 0x00, 0xF3, 0x00}, "............XX.X...."},
                 {{0x00, 0x00, 0x00, 0x0C, 0x00}, "..............X....."},
                 {{0x00, 0x00, 0x00, 0x03, 0x00}, "...............X...."},
                 {{0x00, 0x00, 0x00, 0x00, 0xC0}, "................X..."}}});
}

// The exact mirror of the right bank about its 17 used columns, not about the full 20: a pixel at
// column c moves to 16 - c. The top row's 0 and 4 become 16 and 12, and the blank columns stay on
// the right. A change to one bank normally needs the same change here.
TEST(EnemySprites, BankedLeftPicture) {
  expectSprite({"enemyBankLeftSprite",
                &enemyBankLeftSprite,
                {{{0x00, 0x00, 0x00, 0xC0, 0xC0}, "............X...X..."},
                 {{0x00, 0x00, 0x00, 0x33, 0x00}, ".............X.X...."},
                 {{0x00, 0x00, 0x00, 0x0C, 0x00}, "..............X....."},
                 {{0x00, 0x00, 0x00, 0xF0, 0x00}, "............XX......"},
                 {{0x00, 0x00, 0x03, 0xF0, 0x00}, "...........XXX......"},
                 {{0x00, 0x00, 0x03, 0xC0, 0x00}, "...........XX......."},
                 {{0x00, 0x00, 0x0C, 0x00, 0x00}, "..........X........."},
                 {{0x00, 0x03, 0xF0, 0x00, 0x00}, ".......XXX.........."},
                 {{0x00, 0x03, 0xF0, 0x00, 0x00}, ".......XXX.........."},
                 {{0x00, 0x03, 0xF0, 0x00, 0x00}, ".......XXX.........."},
                 {{0x00, 0x0C, 0x00, 0x00, 0x00}, "......X............."},
                 {{0x00, 0xF0, 0x00, 0x00, 0x00}, "....XX.............."},
                 {{0xC3, 0xF0, 0x00, 0x00, 0x00}, "X..XXX.............."},
                 {{0x33, 0xC0, 0x00, 0x00, 0x00}, ".X.XX..............."},
                 {{0x0C, 0x00, 0x00, 0x00, 0x00}, "..X................."},
                 {{0x30, 0x00, 0x00, 0x00, 0x00}, ".X.................."},
                 {{0xC0, 0x00, 0x00, 0x00, 0x00}, "X..................."}}});
}

}  // namespace
}  // namespace vx
