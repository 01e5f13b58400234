// The cockpit picture against the cockpit mask that the direct-video drawing
// obeys: black wherever the view through the canopy is, and on the attitude
// indicator's face the two face colours exactly where the indicator may draw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data/pictures/cockpit_picture.h"
#include "video/video_tables.h"

namespace vx {
namespace {

using test::cockpit;
using test::pixel;
using test::pointText;

int maskCode(int x, int y) { return cockpitMask[displayOffset(x, y)]; }

// Whether the indicator may draw the pixel of a face byte (codes other than
// view and frame).
bool drawable(int x, int y) {
  const int code = maskCode(x, y);
  if (code == kMaskFace) return true;
  if (code == kMaskSymbol) return false;
  return ((code >> pixelShift(x)) & 3) == 3;
}

TEST(CockpitMaskAgreement, EveryPixelOfTheViewIsBlack) {
  std::vector<std::string> coloured;
  int viewPixels = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (maskCode(x, y) != kMaskView) continue;
      ++viewPixels;
      if (pixel(cockpit(), x, y) != 0 && coloured.size() < 10) coloured.push_back(pointText(x, y));
    }
  EXPECT_GT(viewPixels, 20000);
  EXPECT_TRUE(coloured.empty()) << "view pixels not black, the first: " << testing::PrintToString(coloured);
}

TEST(CockpitMaskAgreement, TheFaceShowsSkyAndGroundWhereTheIndicatorDrawsAndItsMarksWhereItKeeps) {
  int facePixels = 0, keptPixels = 0;
  for (int y = 128; y <= 166; ++y)
    for (int x = 100; x <= 151; ++x) {
      const int code = maskCode(x, y);
      if (code == kMaskView || code == kMaskFrame) continue;
      const int colour = pixel(cockpit(), x, y);
      if (drawable(x, y)) {
        ++facePixels;
        EXPECT_TRUE(colour == 1 || colour == 2) << "face pixel " << pointText(x, y) << " has colour " << colour;
      } else {
        ++keptPixels;
        EXPECT_TRUE(colour == 0 || colour == 3) << "kept pixel " << pointText(x, y) << " has the face colour " << colour
                                                << ": the horizon would seem to pass over it";
      }
    }
  EXPECT_GT(facePixels, 1000);
  EXPECT_GT(keptPixels, 40);
}

TEST(CockpitMaskAgreement, TheFaceStartsLevelAtTheIndicatorsTestPixels) {
  EXPECT_EQ(pixel(cockpit(), 122, 146), 1);  // sky above the level band
  EXPECT_EQ(pixel(cockpit(), 122, 148), 2);  // ground below it
}

TEST(CockpitMaskAgreement, TheFixedAircraftSymbolStandsOutOfTheFace) {
  for (int x = 112; x <= 139; ++x) EXPECT_EQ(pixel(cockpit(), x, 147), 3) << "symbol pixel " << pointText(x, 147);
}

}  // namespace
}  // namespace vx
