// Lines and sprites written straight into display memory behind the cockpit mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"
#include "tests/support/flight_game.h"
#include "video/direct_video.h"
#include "video/video_tables.h"

namespace vx {
namespace {

using test::isViewPixel;
using test::PixelSet;
using test::pixelsOfColour;
using Points = std::vector<std::pair<int, int>>;

DisplayMemory blank() {
  DisplayMemory memory{};
  return memory;
}

// One indicator line, walked: no memo keeps a stroke of it.
void adiLineWalked(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  StrokeMemo none{1, 0};
  adiLine(memory, none, x1, y1, x2, y2, colour);
}

PixelSet viewLinePixels(int x1, int y1, int x2, int y2) {
  DisplayMemory memory = blank();
  viewLine(memory, x1, y1, x2, y2, 1);
  return pixelsOfColour(memory, 1);
}

// A screen like the cockpit picture: frame and panel bytes in colour 3, the
// view in colour 2 with single black pixels, so that a write to a wrong pixel
// or byte shows.
DisplayMemory cockpitLikeScreen() {
  DisplayMemory memory{};
  for (std::size_t offset = 0; offset < kCockpitMaskBytes; ++offset) {
    memory[offset] = cockpitMask[offset] == kMaskView ? 0xAA : 0xFF;
  }
  for (int y = 0; y < kScreenHeight; y += 3) {
    for (int x = y % 7; x < kScreenWidth; x += 5) {
      if (isViewPixel(x, y)) putPixel(memory, x, y, 0);
    }
  }
  return memory;
}

// --- viewLine ---

struct WalkCase {
  int x1, y1, x2, y2;
  Points points;  // in the order of the walk
};

void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

class ViewLineWalk : public ::testing::TestWithParam<WalkCase> {};

// The points are listed in the order of the walk; the two directions of a line
// differ where the walk met a tie.
TEST_P(ViewLineWalk, VisitsExactlyThesePoints) {
  const WalkCase& c = GetParam();
  PixelSet expected(c.points.begin(), c.points.end());
  EXPECT_EQ(viewLinePixels(c.x1, c.y1, c.x2, c.y2), expected);
  EXPECT_EQ(c.points.front(), std::make_pair(c.x1, c.y1));
  EXPECT_EQ(c.points.back(), std::make_pair(c.x2, c.y2));
}

INSTANTIATE_TEST_SUITE_P(DirectVideo, ViewLineWalk,
                         ::testing::Values(
                             // x-major: a tie takes the diagonal, so the two directions differ.
                             WalkCase{100, 100, 104, 101, {{100, 100}, {101, 100}, {102, 101}, {103, 101}, {104, 101}}},
                             WalkCase{104, 101, 100, 100, {{104, 101}, {103, 101}, {102, 100}, {101, 100}, {100, 100}}},
                             // y-major, both ways.
                             WalkCase{100, 100, 101, 104, {{100, 100}, {100, 101}, {101, 102}, {101, 103}, {101, 104}}},
                             WalkCase{101, 104, 100, 100, {{101, 104}, {101, 103}, {100, 102}, {100, 101}, {100, 100}}},
                             // Equal lengths count as x-major and go straight along the diagonal.
                             WalkCase{100, 100, 103, 97, {{100, 100}, {101, 99}, {102, 98}, {103, 97}}},
                             // Both ends equal: the one point.
                             WalkCase{120, 60, 120, 60, {{120, 60}}}));

TEST(ViewLine, FullWidthRowShowsOnlyThroughTheWindows) {
  PixelSet expected;
  for (int x = 0; x <= 75; ++x) expected.insert({x, 100});
  for (int x = 92; x <= 227; ++x) expected.insert({x, 100});
  for (int x = 244; x <= 319; ++x) expected.insert({x, 100});
  EXPECT_EQ(viewLinePixels(0, 100, 319, 100), expected);
  // Ends far off the screen on both sides give the same row: the points off the
  // screen are skipped, not wrapped into a neighbouring row.
  EXPECT_EQ(viewLinePixels(-22000, 100, 22000, 100), expected);
}

struct NothingCase {
  const char* what;
  int x1, y1, x2, y2;
};

void PrintTo(const NothingCase& c, std::ostream* out) { *out << c.what; }

class ViewLineDrawsNothing : public ::testing::TestWithParam<NothingCase> {};

TEST_P(ViewLineDrawsNothing, OnAnyScreen) {
  const NothingCase& c = GetParam();
  const DisplayMemory before = cockpitLikeScreen();
  DisplayMemory memory = before;
  viewLine(memory, c.x1, c.y1, c.x2, c.y2, 1);
  EXPECT_EQ(memory, before);
}

INSTANTIATE_TEST_SUITE_P(DirectVideo, ViewLineDrawsNothing,
                         ::testing::Values(NothingCase{"above the view rows", -100, 14, 400, 14},
                                           NothingCase{"on row 15, which is frame", -100, 15, 400, 15},
                                           NothingCase{"on row 176, which is frame", -100, 176, 400, 176},
                                           NothingCase{"below the view rows", -100, 177, 400, 177},
                                           NothingCase{"a point in the frame", 160, 150, 160, 150},
                                           NothingCase{"a column left of the screen", -1, 0, -1, 199},
                                           NothingCase{"a column right of the screen", 320, 0, 320, 199},
                                           NothingCase{"far off in every direction", -30000, -30000, 30000, -20000},
                                           NothingCase{"ends beyond 16 bits", -100000, 300000, 200000, 250000}));

TEST(ViewLine, ErasedByTheSameCallInColourZeroLeavingEverythingElse) {
  const int lines[][4] = {{0, 20, 319, 170}, {319, 40, -50, 120}, {10, 175, 300, 16}, {160, -500, 170, 900}};
  for (const auto& l : lines) {
    DisplayMemory before = cockpitLikeScreen();
    // The line's own pixels start black, as the sky behind the horizon.
    for (const auto& [x, y] : viewLinePixels(l[0], l[1], l[2], l[3])) putPixel(before, x, y, 0);

    DisplayMemory memory = before;
    viewLine(memory, l[0], l[1], l[2], l[3], 1);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (pixelAt(memory, x, y) != pixelAt(before, x, y)) {
          EXPECT_TRUE(isViewPixel(x, y)) << "frame pixel (" << x << ", " << y << ") drawn";
          EXPECT_EQ(pixelAt(memory, x, y), 1);
        }
      }
    }
    EXPECT_NE(memory, before);
    viewLine(memory, l[0], l[1], l[2], l[3], 0);
    EXPECT_EQ(memory, before) << "line from (" << l[0] << ", " << l[1] << ")";
  }
}

TEST(ViewLine, ErasingFromTheOtherEndLeavesPixelsBehind) {
  DisplayMemory memory = blank();
  viewLine(memory, 100, 100, 104, 101, 1);
  viewLine(memory, 104, 101, 100, 100, 0);
  EXPECT_EQ(pixelsOfColour(memory, 1), (PixelSet{{102, 101}}));
}

// --- adiLine ---

// The pixels of one row of the face that the indicator may draw.
struct FaceRowCase {
  int row;
  std::vector<int> drawable;
};

void PrintTo(const FaceRowCase& c, std::ostream* out) { *out << "row " << c.row; }

std::vector<int> range(int first, int last) {
  std::vector<int> out;
  for (int x = first; x <= last; ++x) out.push_back(x);
  return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class AdiLineRow : public ::testing::TestWithParam<FaceRowCase> {};

TEST_P(AdiLineRow, DrawsOnlyTheFacePixelsOfTheRow) {
  const FaceRowCase& c = GetParam();
  DisplayMemory memory = blank();
  adiLineWalked(memory, 0, c.row, 319, c.row, 2);
  PixelSet expected;
  for (const int x : c.drawable) expected.insert({x, c.row});
  EXPECT_EQ(pixelsOfColour(memory, 2), expected);
}

INSTANTIATE_TEST_SUITE_P(
    DirectVideo, AdiLineRow,
    ::testing::Values(FaceRowCase{127, {}}, FaceRowCase{128, {}}, FaceRowCase{166, {}},
                      // The top index mark keeps pixel 125.
                      FaceRowCase{130, join({range(120, 124), range(126, 129)})}, FaceRowCase{140, range(105, 145)},
                      // The wing marks and the aircraft symbol around the middle; (122, 146)
                      // and (122, 148) are the climb-sense pixels.
                      FaceRowCase{146, join({range(104, 116), {118}, {122}, {128}, {132}, range(134, 146)})},
                      FaceRowCase{147, join({{107}, {108, 109}, range(141, 143)})},
                      FaceRowCase{148, join({range(104, 118), {122}, {128}, range(132, 146)})}));

TEST(AdiLine, NeverTouchesTheFixedMarksOrAnythingOutsideTheFace) {
  DisplayMemory memory = blank();
  // Every row, every column and a fan of lines through the middle, in colour 3.
  for (int y = 120; y <= 175; ++y) adiLineWalked(memory, 90, y, 160, y, 3);
  for (int x = 95; x <= 155; ++x) adiLineWalked(memory, x, 120, x, 175, 3);
  for (int k = -40; k <= 40; ++k) {
    adiLineWalked(memory, 125 - 60, 147 - k, 125 + 60, 147 + k, 3);
    adiLineWalked(memory, 125 - k, 147 - 60, 125 + k, 147 + 60, 3);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool indexMark = x == 125 && ((y >= 130 && y <= 132) || (y >= 162 && y <= 164));
      const bool aircraftSymbol = y == 147 && x >= 110 && x <= 140;
      const bool outside = y < 130 || y > 164 || x < 104 || x > 147;
      if (indexMark || aircraftSymbol || outside) {
        EXPECT_EQ(pixelAt(memory, x, y), 0) << "(" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(pixelAt(memory, 125, 140), 3);  // the face itself was drawn
}

// The indicator and the horizon never meet: the face holds no view pixel, nor
// do the two pixels the indicator reads for its climb sense.
TEST(AdiLine, DrawsNoViewPixel) {
  EXPECT_FALSE(isViewPixel(122, 146));
  EXPECT_FALSE(isViewPixel(122, 148));
  DisplayMemory memory = blank();
  for (int y = 120; y <= 170; ++y) adiLineWalked(memory, 95, y, 155, 2 * y - 150, 3);
  for (int x = 95; x <= 155; ++x) adiLineWalked(memory, x, 120, 250 - x, 170, 2);
  int drawn = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixelAt(memory, x, y) == 0) continue;
      ++drawn;
      EXPECT_FALSE(isViewPixel(x, y)) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(drawn, 0);
}

// --- drawEnemy and eraseEnemy ---

// View bytes in a pattern no sprite byte has, so that every byte written shows.
DisplayMemory patternedView() {
  DisplayMemory memory{};
  for (std::size_t offset = 0; offset < kCockpitMaskBytes; ++offset) {
    memory[offset] = cockpitMask[offset] == kMaskView ? 0x55 : 0xAA;
  }
  return memory;
}

std::size_t byteAt(int row, int column) {
  return static_cast<std::size_t>(row % 2) * kOddBankOffset + static_cast<std::size_t>(row / 2 * kBytesPerRow + column);
}

struct ChangedBytes {
  std::set<int> rows;
  std::set<int> columns;
};

ChangedBytes changed(const DisplayMemory& before, const DisplayMemory& after) {
  ChangedBytes out;
  for (int row = 0; row < kScreenHeight; ++row) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      if (before[byteAt(row, column)] != after[byteAt(row, column)]) {
        out.rows.insert(row);
        out.columns.insert(column);
      }
    }
  }
  return out;
}

std::set<int> interval(int first, int last) {
  std::set<int> out;
  for (int v = first; v <= last; ++v) out.insert(v);
  return out;
}

struct EnemyCase {
  int attitude;
  const SpriteBitmap* picture;
  int topRow;  // for a picture drawn at row 50
};

void PrintTo(const EnemyCase& c, std::ostream* out) { *out << "attitude " << c.attitude; }

class EnemyPicture : public ::testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyPicture, IsCopiedByteAlignedAtItsRows) {
  const EnemyCase& c = GetParam();
  const DisplayMemory before = patternedView();
  DisplayMemory memory = before;
  drawEnemy(memory, 101, 50, c.attitude);

  const ChangedBytes bytes = changed(before, memory);
  EXPECT_EQ(bytes.rows, interval(c.topRow, c.topRow + c.picture->height - 1));
  EXPECT_EQ(bytes.columns, interval(25, 25 + c.picture->widthBytes - 1));
  for (int k = 0; k < c.picture->height; ++k) {
    for (int b = 0; b < c.picture->widthBytes; ++b) {
      EXPECT_EQ(memory[byteAt(c.topRow + k, 25 + b)], c.picture->bytes[k * c.picture->widthBytes + b]);
    }
  }
  // Within a byte the column makes no difference.
  for (const int x : {100, 102, 103}) {
    DisplayMemory other = before;
    drawEnemy(other, x, 50, c.attitude);
    EXPECT_EQ(other, memory) << "x " << x;
  }
  DisplayMemory nextByte = before;
  drawEnemy(nextByte, 104, 50, c.attitude);
  EXPECT_NE(nextByte, memory);
}

TEST_P(EnemyPicture, IsErasedWholeByTheBlockAtTheSamePlace) {
  const EnemyCase& c = GetParam();
  DisplayMemory memory{};
  drawEnemy(memory, 101, 50, c.attitude);
  ASSERT_FALSE(pixelsOfColour(memory, 3).empty());
  eraseEnemy(memory, 101, 50);
  EXPECT_EQ(memory, DisplayMemory{});

  // Over a patterned view: the 6 by 17 block is cleared and nothing else.
  const DisplayMemory before = patternedView();
  memory = before;
  drawEnemy(memory, 101, 50, c.attitude);
  eraseEnemy(memory, 101, 50);
  for (int row = 0; row < kScreenHeight; ++row) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      const bool inBlock = row >= 50 && row <= 66 && column >= 25 && column <= 30;
      EXPECT_EQ(memory[byteAt(row, column)], inBlock ? 0 : before[byteAt(row, column)])
          << "row " << row << " byte " << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DirectVideo, EnemyPicture,
                         ::testing::Values(EnemyCase{0, &enemyLevelSprite, 54}, EnemyCase{1, &enemyBankRightSprite, 50},
                                           EnemyCase{7, &enemyBankRightSprite, 50},
                                           EnemyCase{-1, &enemyBankLeftSprite, 50},
                                           EnemyCase{-3, &enemyBankLeftSprite, 50}));

TEST(EnemyPicture, SkipsBytesOverTheFrameWhole) {
  // Rows 94..99 at bytes 21..26: the windscreen starts at byte 23 there.
  const DisplayMemory before = patternedView();
  DisplayMemory memory = before;
  drawEnemy(memory, 84, 90, 0);
  for (int k = 0; k < enemyLevelSprite.height; ++k) {
    const int row = 94 + k;
    for (int b = 0; b < enemyLevelSprite.widthBytes; ++b) {
      const std::size_t at = byteAt(row, 21 + b);
      const bool view = cockpitMask[at] == kMaskView;
      EXPECT_EQ(memory[at], view ? enemyLevelSprite.bytes[k * enemyLevelSprite.widthBytes + b] : before[at])
          << "row " << row << " byte " << 21 + b;
    }
  }
  EXPECT_EQ(cockpitMask[byteAt(94, 22)], kMaskFrame);
  EXPECT_EQ(cockpitMask[byteAt(94, 23)], kMaskView);
}

TEST(EnemyPicture, BytesOffTheScreenAreSkippedNotWrapped) {
  const DisplayMemory before = patternedView();

  // Off the right edge: bytes 80 and 81 would land at the start of the rows two further down.
  DisplayMemory memory = before;
  drawEnemy(memory, 310, 100, 1);
  ChangedBytes bytes = changed(before, memory);
  EXPECT_EQ(bytes.columns, interval(77, 79));
  eraseEnemy(memory, 310, 100);
  EXPECT_EQ(changed(before, memory).columns, interval(77, 79));

  // Off the left edge the picture starts two bytes in: screen byte 0 takes the
  // picture's third byte.
  memory = before;
  drawEnemy(memory, -8, 100, 1);
  bytes = changed(before, memory);
  EXPECT_EQ(bytes.columns, interval(0, 2));
  for (int k = 0; k < enemyBankRightSprite.height; ++k) {
    EXPECT_EQ(memory[byteAt(100 + k, 0)], enemyBankRightSprite.bytes[k * enemyBankRightSprite.widthBytes + 2]);
  }

  // Above and below the screen, and at the far ends of the 16-bit range.
  for (const auto& [x, y] : Points{{100, -10}, {100, 195}, {100, 32000}, {-32768, -32768}, {32767, 32767}}) {
    memory = before;
    drawEnemy(memory, x, y, 0);
    drawEnemy(memory, x, y, 1);
    eraseEnemy(memory, x, y);
    for (int row : changed(before, memory).rows) {
      EXPECT_TRUE(row >= y && row <= y + 16) << "(" << x << ", " << y << ") changed row " << row;
    }
  }
}

}  // namespace
}  // namespace vx
