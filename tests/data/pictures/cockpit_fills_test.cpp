// The fills the game makes on the cockpit picture, each from its own seed up
// to its own border colour: the lamps, the map window and the deck's
// superstructure. Each must stay inside its element.

#include <gtest/gtest.h>

#include "game/panel.h"
#include "tests/data/pictures/cockpit_picture.h"
#include "video/video_tables.h"

namespace vx {
namespace {

using test::cockpit;
using test::fillRegion;
using test::isReached;
using test::pixel;
using test::pointText;
using test::Rect;

struct Lamp {
  const char* name;
  int seedX, seedY;
};

void PrintTo(const Lamp& l, std::ostream* out) { *out << l.name; }

constexpr Lamp kLamps[] = {{"left gear lamp", panel::kGearLamps[0].x, panel::kGearLamps[0].y},
                           {"right gear lamp", panel::kGearLamps[1].x, panel::kGearLamps[1].y},
                           {"lock lamp", panel::kLockLamp.x, panel::kLockLamp.y}};

class LampFill : public testing::TestWithParam<Lamp> {};

// Lit with colour 2 and darkened with colour 0, both up to colour 3.
TEST_P(LampFill, StaysInsideTheLamp) {
  const Lamp& l = GetParam();
  const Rect lamp{l.seedX - 4, l.seedY - 4, l.seedX + 4, l.seedY + 4};
  const auto region = fillRegion(cockpit(), l.seedX, l.seedY, panel::kLampBorder);
  int lit = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!isReached(region, x, y)) continue;
      ++lit;
      ASSERT_TRUE(lamp.contains(x, y)) << l.name << ": the fill leaks to " << pointText(x, y);
    }
  EXPECT_GE(lit, 9) << l.name << " is too small to be seen";
}

INSTANTIATE_TEST_SUITE_P(CockpitPicture, LampFill, testing::ValuesIn(kLamps));

TEST(CockpitFills, TheMapFrameIsColourThreeAllRound) {
  constexpr panel::Box f = panel::kMapFrame;
  constexpr int c = panel::kMapFrameColour;
  for (int x = f.left; x <= f.right; ++x) {
    EXPECT_EQ(pixel(cockpit(), x, f.top), c) << pointText(x, f.top);
    EXPECT_EQ(pixel(cockpit(), x, f.bottom), c) << pointText(x, f.bottom);
  }
  for (int y = f.top; y <= f.bottom; ++y) {
    EXPECT_EQ(pixel(cockpit(), f.left, y), c) << pointText(f.left, y);
    EXPECT_EQ(pixel(cockpit(), f.right, y), c) << pointText(f.right, y);
  }
}

// The fill that clears the map window (and the radar scope) reaches every
// pixel inside the frame and nothing outside it.
TEST(CockpitFills, TheMapWindowFillClearsTheWholeWindowAndNoMore) {
  constexpr panel::Box w = panel::kMapWindow;
  const Rect window{w.left, w.top, w.right, w.bottom};
  const auto region = fillRegion(cockpit(), panel::kMapCentreX, panel::kMapCentreY, panel::kMapFrameColour);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(isReached(region, x, y), window.contains(x, y)) << pointText(x, y);
}

// The deck picture draws the carrier's superstructure into the left side
// window with unmasked lines and fills between them up to colour 1.
TEST(CockpitFills, TheSuperstructureFillsStayInTheView) {
  Screen screen = cockpit();
  constexpr int kLines[][4] = {{20, 78, 20, 100},  {20, 78, 0, 80},  {20, 78, 52, 80},  {52, 80, 52, 96},
                               {52, 96, 20, 100},  {20, 100, 0, 96}, {52, 96, 70, 100}, {70, 100, 0, 114},
                               {70, 100, 70, 128}, {70, 128, 0, 160}};
  for (const auto& l : kLines) screen.drawLine(l[0], l[1], l[2], l[3], 1);
  for (const auto& [x, y] : {std::pair{40, 88}, {16, 88}, {40, 104}, {40, 120}}) {
    const auto region = fillRegion(screen, x, y, 1);
    for (int py = 0; py < kScreenHeight; ++py)
      for (int px = 0; px < kScreenWidth; ++px) {
        if (!isReached(region, px, py)) continue;
        ASSERT_EQ(cockpitMask[displayOffset(px, py)], kMaskView)
            << "the fill from " << pointText(x, y) << " reaches the frame at " << pointText(px, py);
      }
  }
}

}  // namespace
}  // namespace vx
