// The defeat: the shattered canopy drawn hole by hole over everything, five
// seconds standing with the keys kept, then the debriefing.
#include <gtest/gtest.h>

#include <cstddef>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "game/transfers.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

// Plays the whole defeat and then examines what it left: the screen, the frames kept by the
// fixture, the clock and the key buffer. defeatByEnemy ends by throwing DebriefingTransfer, and
// defeated() catches it so that the test can go on.
class DefeatTest : public test::CombatTest {
 protected:
  bool defeated() {
    try {
      defeatByEnemy(game);
    } catch (const DebriefingTransfer&) {
      return true;
    }
    return false;
  }
  const SegmentTable<167>& canopy() const { return game.tables.canopyPicture; }
};

TEST_F(DefeatTest, EverySegmentOfTheCanopyIsDrawnInColourThreeOverEverything) {
  ASSERT_TRUE(defeated());
  // A second screen gets nothing but the cracks, as a pattern to compare with.
  Screen cracks;
  cracks.setGraphicsMode();
  int points = 0;
  // The table's rows are counted from 1, so the last one is 167.
  for (std::size_t row = 1; row <= 167; ++row) {
    const int x1 = canopy().x1[row], y1 = canopy().y1[row], x2 = canopy().x2[row], y2 = canopy().y2[row];
    points += x1 == x2 && y1 == y2 ? 1 : 0;
    cracks.drawLine(x1, y1, x2, y2, 3);
    EXPECT_EQ(pixel(x1, y1), 3) << "row " << row;
  }
  EXPECT_GT(points, 5) << "the single points are among them";
  // Compared in one direction only, since the cockpit may have colour 3 of its own elsewhere.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (cracks.readPixel(x, y) == 3) {
        ASSERT_EQ(pixel(x, y), 3) << x << "," << y;
      }
}

TEST_F(DefeatTest, TheCanopyCracksHoleByHole) {
  // On a blank screen, colour 3 can only come from the cracks.
  blankScreen();
  ASSERT_TRUE(defeated());
  ASSERT_EQ(frames.size(), 4u);
  // The ring of each hole, and at each frame the holes that have been hit so far.
  const std::size_t ringRows[] = {1, 47, 84, 116};
  for (std::size_t frame = 0; frame < 4; ++frame) {
    EXPECT_EQ(frames[frame].durationMs, kCanopyHoleFrameMs);
    for (std::size_t hole = 0; hole < 4; ++hole) {
      const std::size_t row = ringRows[hole];
      // Tests both ways: at the second frame, holes 1 and 2 must show and holes 3 and 4 must not.
      EXPECT_EQ(pixelOf(frames[frame].screen, canopy().x2[row], canopy().y2[row]) == 3, hole <= frame)
          << "hole " << hole + 1 << " at frame " << frame + 1;
    }
  }
}

TEST_F(DefeatTest, FiveSecondsStandWithoutASoundAndTheKeysStayInTheBuffer) {
  const auto start = backend.clockMs;
  backend.typeLater("q");
  ASSERT_TRUE(defeated());
  EXPECT_TRUE(backend.tones.empty());
  EXPECT_TRUE(backend.bursts.empty());
  EXPECT_EQ(game.wait.waitSeconds, 5);
  // The span measured includes the four hole frames as well as the wait.
  EXPECT_GE(backend.clockMs - start, 4000);
  EXPECT_LE(backend.clockMs - start, 6100);
  EXPECT_EQ(platform.pollKey(), "q") << "the key typed meanwhile is still there";
}

}  // namespace
}  // namespace vx
