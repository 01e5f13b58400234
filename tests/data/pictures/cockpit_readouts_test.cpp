// The read-outs of the cockpit picture: what they show as a flight begins,
// drawn exactly as the panel draws its digits, and boxes that hold every
// number the game draws there and that its clearing fills cannot leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "game/panel.h"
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

// The cells of a readout of `digits` digits and a pixel around them.
constexpr Rect around(const panel::Readout& r, int digits) {
  return {r.firstX - 1, r.firstY - 1, r.firstX + panel::kReadoutCell * digits - 1, r.firstY + 5};
}

constexpr panel::Box kAltimeterDigit = panel::kAltimeterDigitBox;
constexpr Readout kStartReadouts[] = {
    {"gun rounds", panel::kGunRounds.firstX, panel::kGunRounds.firstY, "1000", around(panel::kGunRounds, 4)},
    {"elapsed hours", panel::kClockHours.firstX, panel::kClockHours.firstY, "0", around(panel::kClockHours, 1)},
    {"elapsed minutes", panel::kClockMinutes.firstX, panel::kClockMinutes.firstY, "00",
     around(panel::kClockMinutes, 2)},
    {"left sidewinders", panel::kLeftSidewinders.firstX, panel::kLeftSidewinders.firstY, "4",
     around(panel::kLeftSidewinders, 1)},
    {"right sidewinders", panel::kRightSidewinders.firstX, panel::kRightSidewinders.firstY, "4",
     around(panel::kRightSidewinders, 1)},
    {"map zoom", panel::kMapLevel.firstX, panel::kMapLevel.firstY, "1", around(panel::kMapLevel, 1)},
    {"altimeter ten-thousands",
     panel::kAltimeterDigitX,
     panel::kAltimeterDigitY,
     "0",
     {kAltimeterDigit.left, kAltimeterDigit.top, kAltimeterDigit.right, kAltimeterDigit.bottom}},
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
  const panel::Readout& readout;  // where the game's clearing fill starts and stops, the first digit
  int digits;
};

void PrintTo(const Box& b, std::ostream* out) { *out << b.name; }

const Box kBoxes[] = {
    {"gun rounds", panel::kGunRounds, panel::kGunRoundsDigits},
    {"elapsed hours", panel::kClockHours, 1},
    {"elapsed minutes", panel::kClockMinutes, 2},
    {"left sidewinders", panel::kLeftSidewinders, 1},
    {"right sidewinders", panel::kRightSidewinders, 1},
    {"heading", panel::kHeading, panel::kHeadingDigits},
    {"map zoom", panel::kMapLevel, 1},
};

class ReadoutBox : public testing::TestWithParam<Box> {};

// The fill clears a whole rectangle that holds every digit cell, and reaches
// nothing more than a pixel beyond the cells: a closed border of the right
// colour, with no pixel of that colour inside.
TEST_P(ReadoutBox, TheClearingFillCoversTheDigitsAndStaysInTheBox) {
  const Box& b = GetParam();
  const panel::Readout& r = b.readout;
  const Rect cells{r.firstX, r.firstY, r.firstX + 4 * b.digits - 2, r.firstY + 4};
  const Rect allowed{cells.left - 2, cells.top - 2, cells.right + 2, cells.bottom + 2};
  const auto region = fillRegion(cockpit(), r.seedX, r.seedY, r.border);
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
          << b.name << ": colour " << r.border << " inside the box at " << pointText(x, y);
  EXPECT_TRUE(reach.contains(cells.left, cells.top) && reach.contains(cells.right, cells.bottom))
      << b.name << ": the box " << testing::PrintToString(reach) << " does not hold the digits "
      << testing::PrintToString(cells);
  // Any number, once the box is cleared, draws inside it.
  Screen screen = cockpit();
  screen.floodFill(r.seedX, r.seedY, 0, r.border);
  drawReadout(screen, r.firstX, r.firstY, std::string(static_cast<std::size_t>(b.digits), '8'));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (!reach.contains(x, y) && pixel(screen, x, y) != pixel(cockpit(), x, y))
        ADD_FAILURE() << b.name << ": digits outside the box at " << pointText(x, y);
}

INSTANTIATE_TEST_SUITE_P(CockpitPicture, ReadoutBox, testing::ValuesIn(kBoxes));

}  // namespace
}  // namespace vx
