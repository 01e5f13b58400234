// The digit paths set up for the game, and the gun-rounds readout.

#include <gtest/gtest.h>

#include "instruments/digit_paths_data.h"
#include "instruments/digits.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

using test::CockpitTest;

class GunRoundsTest : public test::CockpitTest {
 protected:
  GunRoundsTest() {
    // The readout's frame of the cockpit picture, with a leftover inside it
    // and a pixel outside it that the clearing fill must not reach.
    platform.drawBox(100, 4, 118, 12, 2);
    platform.setPixel(115, 9, 3);
    platform.setPixel(120, 8, 1);
  }
};

TEST_F(CockpitTest, DigitPathsAreTheStoredOnesInDigitOrder) {
  for (std::size_t d = 0; d < 10; ++d) EXPECT_EQ(game.digitPaths[d], kDigitPathTexts[d]) << d;
  EXPECT_EQ(game.digitPaths[3], "R2D1G1F1G1L1BR4BU4");
}

TEST_F(GunRoundsTest, EachBurstTakesTwoAndShowsFourDigits) {
  struct Case {
    int before, after;
    const char* shown;
  };
  const Case cases[] = {
      {1000, 998, "0998"}, {1001, 999, "0999"},     {12, 10, "0010"},
      {2, 0, "0000"},      {1, -1, "0001"},          // an odd count passes 0 and shows its magnitude
      {-1, -3, "0003"},    {-9999, -10001, "0001"},  // only the last four digits are kept
  };
  for (const auto& c : cases) {
    game.weapons.gunRounds = static_cast<std::int16_t>(c.before);
    showGunRounds(game);
    EXPECT_EQ(game.weapons.gunRounds, c.after) << c.before;
    EXPECT_EQ(readoutAt(102, 6, 4), c.shown) << c.before;
    // One blank column between the digits, nothing left of the leftover.
    EXPECT_EQ(countColour(105, 6, 105, 10, 1) + countColour(109, 6, 109, 10, 1) + countColour(113, 6, 113, 10, 1), 0);
    EXPECT_EQ(countColour(101, 5, 117, 11, 3), 0);
    EXPECT_EQ(pixel(120, 8), 1) << "the fill leaked out of the frame";
  }
}

TEST_F(GunRoundsTest, ANewCountReplacesTheOldOne) {
  game.weapons.gunRounds = 1000;
  showGunRounds(game);
  showGunRounds(game);
  EXPECT_EQ(readoutAt(102, 6, 4), "0996");
}

TEST_F(GunRoundsTest, NoRoundsLeftChangesNothing) {
  game.weapons.gunRounds = 0;
  showGunRounds(game);
  EXPECT_EQ(game.weapons.gunRounds, 0);
  EXPECT_EQ(pixel(115, 9), 3) << "the readout was cleared";
  EXPECT_EQ(countColour(101, 5, 117, 11, 1), 0) << "digits were drawn";
}

}  // namespace
}  // namespace vx
