// The read-outs of the cockpit picture: what they show as a flight begins,
// drawn exactly as the panel draws its digits, and boxes that hold every
// number the game draws there and that its clearing fills cannot leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tests/data/pictures/cockpit_picture.h"

namespace vx {
namespace {

using test::cockpit;
using test::drawReadout;
using test::fillRegion;
using test::isReached;
using test::pixel;
using test::pointText;
using test::Rect;

struct Readout {
  const char* name;
  int x, y;           // the first digit's top-left pixel
  const char* shown;  // what the picture shows
  Rect blankAround;   // black in the picture except for the digits
};

void PrintTo(const Readout& r, std::ostream* out) { *out << r.name; }

constexpr Readout kStartReadouts[] = {
    {"gun rounds", 102, 6, "1000", {101, 5, 117, 11}},
    {"elapsed hours", 152, 6, "0", {151, 5, 155, 11}},
    {"elapsed minutes", 171, 6, "00", {170, 5, 178, 11}},
    {"left sidewinders", 253, 6, "4", {252, 5, 256, 11}},
    {"right sidewinders", 262, 6, "4", {261, 5, 265, 11}},
    {"map zoom", 224, 150, "1", {223, 149, 227, 155}},
    {"altimeter ten-thousands", 304, 16, "0", {303, 16, 307, 20}},
};

// The expected pixels: black around, the digits drawn as the panel draws them.
Screen drawnAlone(const Readout& r) {
  Screen expected;
  drawReadout(expected, r.x, r.y, r.shown);
  return expected;
}

class StartReadout : public testing::TestWithParam<Readout> {};

TEST_P(StartReadout, ShowsItsStartValueDrawnAsThePanelDrawsDigits) {
  const Readout& r = GetParam();
  const Screen expected = drawnAlone(r);
  for (int y = r.blankAround.top; y <= r.blankAround.bottom; ++y)
    for (int x = r.blankAround.left; x <= r.blankAround.right; ++x)
      EXPECT_EQ(pixel(cockpit(), x, y), pixel(expected, x, y)) << r.name << " at " << pointText(x, y);
}

INSTANTIATE_TEST_SUITE_P(CockpitPicture, StartReadout, testing::ValuesIn(kStartReadouts));

TEST(CockpitReadouts, TheStartUpTouchUpsLeaveACleanThousandRounds) {
  Screen touched = cockpit();
  touched.drawLine(103, 7, 103, 9, 1);
  touched.drawLine(104, 8, 104, 7, 0);
  const Screen expected = drawnAlone(kStartReadouts[0]);
  for (int y = 5; y <= 11; ++y)
    for (int x = 101; x <= 117; ++x) EXPECT_EQ(pixel(touched, x, y), pixel(expected, x, y)) << pointText(x, y);
}

struct Box {
  const char* name;
  int seedX, seedY;  // where the game's clearing fill starts
  int border;        // the colour it stops at
  int digitX, digitY;
  int digits;
};

void PrintTo(const Box& b, std::ostream* out) { *out << b.name; }

constexpr Box kBoxes[] = {
    {"gun rounds", 105, 7, 2, 102, 6, 4},        {"elapsed hours", 153, 7, 2, 152, 6, 1},
    {"elapsed minutes", 172, 7, 2, 171, 6, 2},   {"left sidewinders", 252, 7, 2, 253, 6, 1},
    {"right sidewinders", 261, 7, 2, 262, 6, 1}, {"heading", 197, 168, 3, 197, 168, 3},
    {"map zoom", 223, 150, 3, 224, 150, 1},
};

class ReadoutBox : public testing::TestWithParam<Box> {};

// The fill clears a whole rectangle that holds every digit cell, and reaches
// nothing more than a pixel beyond the cells: a closed border of the right
// colour, with no pixel of that colour inside.
TEST_P(ReadoutBox, TheClearingFillCoversTheDigitsAndStaysInTheBox) {
  const Box& b = GetParam();
  const Rect cells{b.digitX, b.digitY, b.digitX + 4 * b.digits - 2, b.digitY + 4};
  const Rect allowed{cells.left - 2, cells.top - 2, cells.right + 2, cells.bottom + 2};
  const auto region = fillRegion(cockpit(), b.seedX, b.seedY, b.border);
  Rect reach{kScreenWidth, kScreenHeight, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!isReached(region, x, y)) continue;
      ASSERT_TRUE(allowed.contains(x, y)) << b.name << ": the fill leaks to " << pointText(x, y);
      reach = {std::min(reach.left, x), std::min(reach.top, y), std::max(reach.right, x), std::max(reach.bottom, y)};
    }
  for (int y = reach.top; y <= reach.bottom; ++y)
    for (int x = reach.left; x <= reach.right; ++x)
      EXPECT_TRUE(isReached(region, x, y))
          << b.name << ": colour " << b.border << " inside the box at " << pointText(x, y);
  EXPECT_TRUE(reach.contains(cells.left, cells.top) && reach.contains(cells.right, cells.bottom))
      << b.name << ": the box " << testing::PrintToString(reach) << " does not hold the digits "
      << testing::PrintToString(cells);
  // Any number, once the box is cleared, draws inside it.
  Screen screen = cockpit();
  screen.floodFill(b.seedX, b.seedY, 0, b.border);
  drawReadout(screen, b.digitX, b.digitY, std::string(static_cast<std::size_t>(b.digits), '8'));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (!reach.contains(x, y) && pixel(screen, x, y) != pixel(cockpit(), x, y))
        ADD_FAILURE() << b.name << ": digits outside the box at " << pointText(x, y);
}

INSTANTIATE_TEST_SUITE_P(CockpitPicture, ReadoutBox, testing::ValuesIn(kBoxes));

}  // namespace
}  // namespace vx
