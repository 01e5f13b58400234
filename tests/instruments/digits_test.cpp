// The digit paths set up for the game, and the gun-rounds readout.

#include <gtest/gtest.h>

#include "game/panel.h"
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

TEST(ReadoutDigitsTest, TheLastDigitsOfTheMagnitudeWithLeadingZeros) {
  struct Case {
    int value, width;
    const char* digits;
  };
  const Case cases[] = {
      {998, 4, "0998"},   {0, 4, "0000"},      {-1, 4, "0001"},  // a negative count shows its magnitude
      {12345, 4, "2345"}, {-10001, 4, "0001"},                   // only the last digits are kept
      {5, 3, "005"},      {360, 3, "360"},     {7, 1, "7"},     {42, 2, "42"}, {-32768, 4, "2768"},
  };
  for (const auto& c : cases) EXPECT_EQ(readoutDigits(c.value, c.width), c.digits) << c.value << " in " << c.width;
}

TEST_F(GunRoundsTest, ShowingTheCountDrawsItsFourDigitsAndSpendsNothing) {
  for (const int rounds : {1000, 999, 10, 1, 0, -3}) {
    game.weapons.gunRounds = static_cast<std::int16_t>(rounds);
    showGunRounds(game);
    EXPECT_EQ(game.weapons.gunRounds, rounds) << "showing is not spending";
    EXPECT_EQ(readoutAt(panel::kGunRounds, 4), readoutDigits(rounds, 4)) << rounds;
    // One blank column between the digits, nothing left of the leftover.
    EXPECT_EQ(countColour(105, 6, 105, 10, 1) + countColour(109, 6, 109, 10, 1) + countColour(113, 6, 113, 10, 1), 0);
    EXPECT_EQ(countColour(101, 5, 117, 11, 3), 0);
    EXPECT_EQ(pixel(120, 8), 1) << "the fill leaked out of the frame";
  }
}

TEST_F(GunRoundsTest, ANewCountReplacesTheOldOne) {
  game.weapons.gunRounds = 1000;
  showGunRounds(game);
  game.weapons.gunRounds = 996;
  showGunRounds(game);
  EXPECT_EQ(readoutAt(panel::kGunRounds, 4), "0996");
}

TEST_F(GunRoundsTest, AReadoutWritesOnlyDigitsAsOnePath) {
  // A character that is no digit adds nothing to the path: "4x2" reads "42".
  showReadout(game, panel::kGunRounds, "4x2");
  EXPECT_EQ(readoutAt(panel::kGunRounds, 2), "42");
  EXPECT_EQ(countColour(110, 5, 117, 11, 1), 0) << "a third digit was drawn";
}

}  // namespace
}  // namespace vx
