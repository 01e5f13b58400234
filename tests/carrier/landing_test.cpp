// A good landing: re-armed, refuelled, the roll-out, and the aircraft standing
// on the deck, where only 2, 9, 3 and Q act until 2 takes it off again.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "carrier/carrier.h"
#include "carrier/carrier_pace.h"
#include "flight/engine.h"
#include "game/panel.h"
#include "instruments/altimeter.h"
#include "instruments/digits.h"
#include "instruments/instrument_tables.h"
#include "tests/carrier/carrier_fixture.h"
#include "tests/support/scripted_run.h"
#include "video/direct_video.h"

namespace vx {
namespace {

using test::CarrierTest;
using test::PixelSet;
using test::ScriptedRun;
using test::viewPixelsOfColour;
using test::viewRow;

constexpr std::array<int, 6> kStripesA = {95, 97, 101, 109, 125, 150};
constexpr std::array<int, 5> kStripesB = {96, 99, 105, 117, 137};

template <std::size_t N>
PixelSet rows(const std::array<int, N>& list) {
  PixelSet out;
  for (const int row : list) out.merge(viewRow(row));
  return out;
}

class LandingTest : public CarrierTest {
 protected:
  // True when row `row` of a needle table is the one needle of its gauge that
  // stands: its tip drawn, every other row's tip clear of it.
  template <std::size_t Rows>
  bool onlyNeedle(const SegmentTable<Rows>& table, int row) const {
    if (tipColour(table, row) != 3) return false;
    for (int other = 1; other <= static_cast<int>(Rows); ++other)
      if (other != row && !oldTipGone(table, other, row)) return false;
    return true;
  }

  // The panel as a flight leaves it before the landing: readouts with their
  // borders, a fuel needle, the altimeter, an enemy in the view, the horizon.
  void flyingWithWeaponsUsed() {
    FlightState& f = game.flight;
    platform.drawBox(100, 4, 118, 12, 2);  // the gun rounds' readout
    platform.drawBox(251, 4, 257, 12, 2);  // the left sidewinders'
    platform.drawBox(260, 4, 266, 12, 2);  // the right sidewinders'
    game.weapons.gunRounds = 400;
    showGunRounds(game);
    // One left and three right sidewinders gone.
    game.weapons.leftSidewinders = 3;
    game.weapons.rightSidewinders = 1;
    writeReadout(game, panel::kLeftSidewinders, "3");
    writeReadout(game, panel::kRightSidewinders, "1");
    f.fuelIndex = 12;
    drawTableRow(platform, game.tables.fuelNeedleTable, 12, 3);
    f.altFineIndex = 2;
    f.altCoarseIndex = 100;
    drawAltimeter(game);
    game.combat.enemyDrawnX = 148;
    game.combat.enemyDrawnY = 40;
    drawEnemy(memory(), 148, 40, 1);
    f.enemyHidden = 0;
    f.combatMode = 1;
    game.combat.combatTimer = 37;
    game.combat.missileMode = 1;
    game.combat.targetLocked = 1;
    f.stickX = 170;
    f.stickY = 180;
    f.rollRate = 0.02f;
    f.rollAngle = 6.2f;
    f.pitchRate = -1.0f;
    f.horizonY = 88;
    f.prevHorizonX1 = 0, f.prevHorizonY1 = 86, f.prevHorizonX2 = 319, f.prevHorizonY2 = 90;
    viewLine(memory(), 0, 86, 319, 90, 1);
  }
};

TEST_F(LandingTest, RearmsRefuelsAndLeavesTheDeckUnderTheAircraft) {
  flyingWithWeaponsUsed();
  ASSERT_EQ(readoutAt(panel::kGunRounds, 4), "0400");
  ASSERT_FALSE(viewPixelsOfColour(memory(), 1).empty());
  EXPECT_THROW(completeLanding(game), RestartPassTransfer);
  const FlightState& f = game.flight;
  EXPECT_EQ(f.onDeck, 1);
  EXPECT_EQ(f.enemyHidden, 1);
  EXPECT_EQ(f.rollAngle, 0.0f);
  EXPECT_EQ(f.pitchRate, 0.0f);
  // The stick and the roll rate stay where they were.
  EXPECT_EQ(f.stickX, 170);
  EXPECT_EQ(f.stickY, 180);
  EXPECT_EQ(f.rollRate, 0.02f);
  EXPECT_EQ(f.horizonY, 88);
  // Re-armed: 999 rounds, four sidewinders a wing, and nothing of the old digits.
  EXPECT_EQ(game.weapons.gunRounds, 999);
  EXPECT_EQ(readoutAt(panel::kGunRounds, 4), "0999");
  EXPECT_EQ(game.weapons.leftSidewinders, 4);
  EXPECT_EQ(game.weapons.rightSidewinders, 4);
  EXPECT_EQ(readoutAt(panel::kLeftSidewinders, 1), "4");
  EXPECT_EQ(readoutAt(panel::kRightSidewinders, 1), "4");
  // Refuelled: one needle, on row 2.
  EXPECT_EQ(f.fuelIndex, 2);
  EXPECT_TRUE(onlyNeedle(game.tables.fuelNeedleTable, 2));
  // The altimeter's needles on row 1.
  EXPECT_EQ(f.altFineIndex, 1);
  EXPECT_EQ(f.altCoarseIndex, 1);
  EXPECT_TRUE(onlyNeedle(game.tables.altLongNeedleTable, 1));
  EXPECT_TRUE(onlyNeedle(game.tables.altShortNeedleTable, 1));
  // Combat mode and its clocks as they were.
  EXPECT_EQ(f.combatMode, 1);
  EXPECT_EQ(game.combat.combatTimer, 37);
  EXPECT_EQ(game.combat.missileMode, 1);
  EXPECT_EQ(game.combat.targetLocked, 1);
  // In the view: the five stripes of the deck, nothing of the enemy or the horizon.
  EXPECT_EQ(viewPixelsOfColour(memory(), 1), rows(kStripesB));
  EXPECT_TRUE(viewPixelsOfColour(memory(), 2).empty());
  EXPECT_TRUE(viewPixelsOfColour(memory(), 3).empty());
}

TEST_F(LandingTest, TheRollOutSlowsToAStopOneFrameAPicture) {
  int checked = 0;
  onFrame([&](int frame) {
    ++checked;
    const int pass = (frame - 1) / 3 + 1;
    switch ((frame - 1) % 3) {
      case 0: EXPECT_EQ(viewPixelsOfColour(memory(), 1), rows(kStripesA)) << "pass " << pass; break;
      case 1: EXPECT_EQ(viewPixelsOfColour(memory(), 1), rows(kStripesB)) << "pass " << pass; break;
      default: EXPECT_EQ(viewPixelsOfColour(memory(), 1), PixelSet{}) << "pass " << pass; break;
    }
  });
  EXPECT_THROW(completeLanding(game), RestartPassTransfer);
  EXPECT_EQ(checked, 15);
  std::vector<int> expected;
  for (int pass = 1; pass <= 5; ++pass)
    expected.insert(expected.end(), {kRollOutStripesMs, kRollOutStripesMs, 5 * pass * kRollOutPauseUnitMs});
  EXPECT_EQ(frameDurations(), expected);
  // Each pause longer than the one before: the stop slows down.
  for (std::size_t i = 5; i < expected.size(); i += 3) EXPECT_GT(expected[i], expected[i - 3]);
}

TEST_F(LandingTest, EveryLandingOfAFlightRearmsAndRefuelsAlike) {
  flyingWithWeaponsUsed();
  EXPECT_THROW(completeLanding(game), RestartPassTransfer);
  const std::vector<std::uint8_t> first(memory().begin(), memory().end());
  // Airborne again: rounds fired, sidewinders gone, fuel burnt.
  game.flight.onDeck = 0;
  game.weapons.gunRounds = 41;
  game.weapons.leftSidewinders = 0;
  game.weapons.rightSidewinders = 2;
  for (int minute = 0; minute < 9; ++minute) stepFuel(game);
  ASSERT_EQ(game.flight.fuelIndex, 11);
  EXPECT_THROW(completeLanding(game), RestartPassTransfer);
  EXPECT_EQ(game.weapons.gunRounds, 999);
  EXPECT_EQ(game.weapons.leftSidewinders, 4);
  EXPECT_EQ(game.weapons.rightSidewinders, 4);
  EXPECT_EQ(game.flight.fuelIndex, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(memory().begin(), memory().end()), first) << "the panel as after the first";
}

// The dump without what moves by itself on the deck: the pass count, the
// clock and the last key read.
nlohmann::json still(nlohmann::json dump) {
  for (const char* moving : {"passes", "clock", "key"}) dump.erase(moving);
  return dump;
}

class LandingRun : public LandingTest {
 protected:
  void showShot(const std::string& name) { memory() = test::shotMemory(run, name); }

  // The pixels of a rectangle of a picture, row by row.
  static std::vector<int> region(const DisplayMemory& m, int x1, int y1, int x2, int y2) {
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(pixelAt(m, x, y));
    return out;
  }

  // The fuel gauge: the rectangle every needle of its table lies in.
  std::vector<int> fuelGauge(const DisplayMemory& m) const {
    const auto& t = game.tables.fuelNeedleTable;
    int x1 = kScreenWidth, y1 = kScreenHeight, x2 = 0, y2 = 0;
    for (std::size_t r = 1; r < t.x1.size(); ++r) {
      x1 = std::min({x1, int{t.x1[r]}, int{t.x2[r]}});
      x2 = std::max({x2, int{t.x1[r]}, int{t.x2[r]}});
      y1 = std::min({y1, int{t.y1[r]}, int{t.y2[r]}});
      y2 = std::max({y2, int{t.y1[r]}, int{t.y2[r]}});
    }
    return region(m, x1, y1, x2, y2);
  }

  // The altimeter of the cockpit picture with both needles on row 1.
  std::vector<int> altimeterOnRowOne() {
    test::FakeBackend quiet;
    Platform cockpit{quiet, FileLocator(run.directory(), std::filesystem::path(VORANEX_BUILD_DATA_DIR))};
    cockpit.setGraphicsMode();
    EXPECT_EQ(cockpit.loadScreenImage("COCKPIT."), std::nullopt);
    drawTableRow(cockpit, game.tables.altLongNeedleTable, 1, 3);
    drawTableRow(cockpit, game.tables.altShortNeedleTable, 1, 3);
    return region(cockpit.displayMemory(), 280, 0, 319, 40);
  }

  ScriptedRun run;
};

TEST_F(LandingRun, AGoodLandingStandsOnTheDeckWhereOnly2And9And3AndQAct) {
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n5\r\n");
  std::string script = test::startFlight() + "key 9 41\nshot deck\nkey L\npass 1\n" + test::climbAndLand() +
                       "shot landed\ndump landed\n";
  for (const char* key : {"4", "6", "8", "M", "n", "G", "C", "S", "SPACE", "Z", "X", "L", "1", "ESC"})
    script += std::string("key ") + key + "\npass 1\n";
  script += "shot ignored\ndump ignored\nkey 9\npass 1\ndump opened\nkey 3\npass 1\ndump closed\n";
  script += "key 2\npass 1\ndump off\n";
  ASSERT_EQ(run.run(script), 0);
  const auto landed = run.dump("landed");
  EXPECT_EQ(landed["onDeck"], 1);
  EXPECT_EQ(landed["crashReason"], 0);
  EXPECT_EQ(landed["gunRounds"], 999);
  EXPECT_EQ(landed["fuelIndex"], 2);
  showShot("landed");
  EXPECT_EQ(readoutAt(panel::kGunRounds, 4), "0999");
  EXPECT_EQ(readoutAt(panel::kLeftSidewinders, 1), "4");
  EXPECT_EQ(readoutAt(panel::kRightSidewinders, 1), "4");
  EXPECT_EQ(viewPixelsOfColour(memory(), 1), rows(kStripesB));
  // One fuel needle, on row 2, as the flight began with; the altimeter on row 1.
  const DisplayMemory deck = test::shotMemory(run, "deck");
  EXPECT_EQ(fuelGauge(memory()), fuelGauge(deck));
  EXPECT_EQ(region(memory(), 280, 0, 319, 40), altimeterOnRowOne());
  // Every other key changes nothing, on the screen or in the game.
  EXPECT_EQ(run.file("ignored.bin"), run.file("landed.bin"));
  EXPECT_EQ(still(run.dump("ignored")), still(landed));
  // The throttle keys act on the deck.
  EXPECT_EQ(run.dump("opened")["throttlePos"], 263);
  EXPECT_EQ(run.dump("closed")["throttlePos"], 264);
  EXPECT_EQ(run.dump("closed")["onDeck"], 1);
  // Key 2 takes off, and the same pass flies on.
  const auto off = run.dump("off");
  EXPECT_EQ(off["onDeck"], 0);
  EXPECT_NE(off["frameCount"], run.dump("closed")["frameCount"]);
  EXPECT_NE(off["altRefreshCount"], run.dump("closed")["altRefreshCount"]);
}

TEST_F(LandingRun, LandingsRepeatInOneFlightAndQuitFromTheDeckDebriefs) {
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n5\r\n");
  // A minute passes in the second flight, so that fuel burns before the landing.
  const std::string script = test::startFlight() + "key 9 41\nkey L\npass 1\n" + test::climbAndLand() +
                             "dump first\nshot first\nadvance 120\n" + test::takeOffAndLandAgain() +
                             "dump second\nshot second\nkey Q\nprompt\nshot debriefed\nline n\n";
  ASSERT_EQ(run.run(script), 0);
  EXPECT_EQ(run.dump("first")["onDeck"], 1);
  const auto second = run.dump("second");
  EXPECT_EQ(second["onDeck"], 1);
  EXPECT_EQ(second["crashReason"], 0);
  EXPECT_EQ(second["gunRounds"], 999);
  EXPECT_EQ(second["fuelIndex"], 2);
  EXPECT_GT(second["elapsedMinUnits"], 0) << "the tank was refilled after a minute's burn";
  showShot("second");
  EXPECT_EQ(readoutAt(panel::kGunRounds, 4), "0999");
  EXPECT_EQ(fuelGauge(memory()), fuelGauge(test::shotMemory(run, "first")));
  EXPECT_EQ(run.shotText("debriefed")[15], "Would you like to play again (Y or N)?");
}

}  // namespace
}  // namespace vx
