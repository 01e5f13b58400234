/*
 * Checks the arithmetic that places and enlarges the picture, from plain sizes and without opening
 * a window. The expected values pin down the rounding: areas and window scales round down,
 * enlargement factors round up.
 */
#include "backends/sdl/view_geometry.h"

#include <gtest/gtest.h>

namespace vx {

// GoogleTest finds this by the namespace of its argument, so it stands outside the unnamed
// namespace; failures then show sizes instead of raw bytes.
void PrintTo(const ViewRect& r, std::ostream* out) {
  *out << r.width << " x " << r.height << " at " << r.x << "," << r.y;
}

namespace {

struct AreaCase {
  int width, height;
  PictureFit fit;
  ViewRect area;
};

TEST(PictureArea, IsTheLargestFourByThreeOrTheLargestWholeMultipleCentred) {
  using F = PictureFit;
  // For 640 x 400, the height allows 400 * 4 / 3 = 533 columns, and (640 - 533) / 2 puts them at
  // 53. For 959 x 2000, 959 / 320 gives 2, so 640 x 480 at 159, 760.
  const AreaCase cases[] = {
      {1920, 1080, F::Largest, {240, 0, 1440, 1080}},  // the height decides
      {640, 400, F::Largest, {53, 0, 533, 400}},
      {1000, 2000, F::Largest, {0, 625, 1000, 750}},  // the width decides
      {1600, 1200, F::Largest, {0, 0, 1600, 1200}},
      {319, 500, F::Largest, {0, 130, 319, 239}},
      {0, 0, F::Largest, {0, 0, 0, 0}},
      {320, 240, F::WholeMultiples, {0, 0, 320, 240}},
      {640, 480, F::WholeMultiples, {0, 0, 640, 480}},
      {1920, 1080, F::WholeMultiples, {320, 60, 1280, 960}},
      {1000, 2000, F::WholeMultiples, {20, 640, 960, 720}},
      {959, 2000, F::WholeMultiples, {159, 760, 640, 480}},  // just short of 3 x
      {640, 400, F::WholeMultiples, {160, 80, 320, 240}},
      {3840, 2160, F::WholeMultiples, {480, 0, 2880, 2160}},
      {319, 500, F::WholeMultiples, {0, 130, 319, 239}},  // smaller than 1 x: the widest 4:3 fit
      {400, 200, F::WholeMultiples, {67, 0, 266, 200}},
      {0, 0, F::WholeMultiples, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                 (c.fit == F::Largest ? " largest" : " whole multiples"));
    EXPECT_EQ(pictureArea(c.width, c.height, c.fit), c.area);
  }
}

TEST(FirstWindowScale, LeavesATenthOfTheDesktopFree) {
  // Nine tenths of 1200 is 1080, and 1080 / 240 = 4.5 gives 4; the width would allow 5. At 1050
  // lines it is 945 / 240 = 3.9, so 3. A desktop too small for even one still gets 1.
  EXPECT_EQ(firstWindowScale(1920, 1200), 4);
  EXPECT_EQ(firstWindowScale(1920, 1050), 3);
  EXPECT_EQ(firstWindowScale(1280, 1024), 3);
  EXPECT_EQ(firstWindowScale(3840, 2160), 8);
  EXPECT_EQ(firstWindowScale(640, 480), 1);
  EXPECT_EQ(firstWindowScale(100, 100), 1);
}

TEST(Enlargement, ReachesTheAreaWithTheLeastWholeFactors) {
  // Across 1280 / 320 = 4, down 960 / 200 = 4.8, rounded up to 5 so that the enlarged picture
  // covers the area.
  EXPECT_EQ(enlargementFor(320, 200, {0, 0, 1280, 960}), (Enlargement{4, 5}));
  EXPECT_EQ(enlargementFor(640, 200, {0, 0, 1280, 960}), (Enlargement{2, 5}));
  EXPECT_EQ(enlargementFor(640, 200, {0, 0, 960, 720}), (Enlargement{2, 4}));
  EXPECT_EQ(enlargementFor(320, 200, {0, 0, 266, 200}), (Enlargement{1, 1}));
  EXPECT_EQ(enlargementFor(320, 200, {0, 0, 1440, 1080}), (Enlargement{5, 6}));
  EXPECT_EQ(enlargementFor(320, 200, {0, 0, 533, 400}), (Enlargement{2, 2}));
}

TEST(ScalesExactly, OnlyAtWholeMultiplesBothWays) {
  EXPECT_TRUE(scalesExactly(320, 200, {0, 0, 1600, 1200}));
  EXPECT_TRUE(scalesExactly(320, 200, {0, 0, 320, 200}));
  // Four times across, but 960 / 200 = 4.8 down: one whole direction is not enough.
  EXPECT_FALSE(scalesExactly(320, 200, {0, 0, 1280, 960}));
  EXPECT_FALSE(scalesExactly(640, 200, {0, 0, 1600, 1200}));
  EXPECT_TRUE(scalesExactly(640, 200, {0, 0, 3200, 2400}));
  // Half the size divides evenly too, but the wrong way round: the area must be a multiple of the
  // picture.
  EXPECT_FALSE(scalesExactly(320, 200, {0, 0, 160, 100}));
}

}  // namespace
}  // namespace vx
