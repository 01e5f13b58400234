// The deck picture and the catapult launch: the airspeed it gives, the deck
// taken away step by step, one frame a step, and the launch check.

#include <gtest/gtest.h>

#include <numeric>

#include "carrier/carrier.h"
#include "carrier/carrier_pace.h"
#include "game/panel.h"
#include "instruments/gauges.h"
#include "tests/carrier/carrier_fixture.h"
#include "tests/support/scripted_run.h"

namespace vx {
namespace {

using test::CarrierTest;
using test::CockpitTest;
using test::ScriptedRun;
using test::viewPixelsOfColour;
using test::viewRow;

TEST_F(CockpitTest, EachLaunchStepAddsFourAndRedrawsTheNeedle) {
  launchAirspeedStep(game);
  EXPECT_EQ(game.flight.airspeed, 5);
  EXPECT_EQ(tipColour(game.tables.airspeedNeedleTable, 5), 3);
  launchAirspeedStep(game);
  EXPECT_EQ(game.flight.airspeed, 9);
  EXPECT_EQ(tipColour(game.tables.airspeedNeedleTable, 9), 3);
  EXPECT_TRUE(oldTipGone(game.tables.airspeedNeedleTable, 5, 9));
}

TEST_F(CockpitTest, LaunchStepsAreNotHeldAtTheTopOfTheDial) {
  game.flight.airspeed = 100;
  launchAirspeedStep(game);
  EXPECT_EQ(game.flight.airspeed, 104);
  EXPECT_EQ(countColour(0, 0, 39, 39, 3), 0) << "a row past the table was drawn";
}

TEST_F(CockpitTest, ALaunchWithEnoughThrottleLeavesAirspeedEightyOne) {
  for (int throttle : {264, 251}) {
    game.flight.airspeed = 1;
    game.flight.throttlePos = static_cast<std::int16_t>(throttle);
    EXPECT_NO_THROW(catapultLaunch(game)) << throttle;
    EXPECT_EQ(game.flight.airspeed, 81) << throttle;
    EXPECT_EQ(tipColour(game.tables.airspeedNeedleTable, 81), 3);
    EXPECT_TRUE(oldTipGone(game.tables.airspeedNeedleTable, 77, 81));
  }
  // The gauge's own refresh then takes over from the throttle.
  game.flight.throttlePos = 264;
  for (int pass = 0; pass < 5; ++pass) updateAirspeedGauge(game);
  EXPECT_EQ(game.flight.airspeed, 82);
}

TEST_F(CockpitTest, TooLittleThrottleEndsInTheSea) {
  for (int throttle : {265, 305}) {
    game.flight.airspeed = 1;
    game.flight.throttlePos = static_cast<std::int16_t>(throttle);
    EXPECT_THROW(catapultLaunch(game), DebriefingTransfer) << throttle;
    EXPECT_EQ(game.flight.airspeed, 81) << "the launch runs in full before the check";
    EXPECT_EQ(game.flight.crashReason, 0);
  }
}

TEST_F(CarrierTest, TheDeckIsSeenThroughTheCanopyAndItsCentreLineEndsOnRowOneHundredTwenty) {
  drawCarrierDeck(game);
  const auto deck = viewPixelsOfColour(memory(), 1);
  EXPECT_GT(deck.size(), 300u);
  // The dashed centre line: its lowest pixel is on the row of the deck edges' near ends.
  int lowest = 0;
  for (int y = 85; y < 200; ++y)
    if (pixel(160, y) == 1) lowest = y;
  EXPECT_EQ(lowest, 120);
  EXPECT_EQ(pixel(107, 120), 1);
  EXPECT_EQ(pixel(213, 120), 1);
  // The island's outline is drawn with the platform's lines, the frame no bar.
  EXPECT_EQ(pixel(20, 78), 1);
  EXPECT_EQ(pixel(70, 128), 1);
}

TEST_F(CarrierTest, ALaunchTakesTheDeckAndTheIslandAwayAndLeavesTheHorizon) {
  drawCarrierDeck(game);
  game.flight.throttlePos = 264;
  catapultLaunch(game);
  // Nowhere on the screen a pixel of the deck: the platform's lines erased
  // what they drew, the view's lines what theirs drew.
  EXPECT_EQ(test::pixelsOfColour(memory(), 1), viewRow(95));
}

TEST_F(CarrierTest, EachLaunchStepStandsOneFrameWithTheDeckWhereThatStepPutIt) {
  int checked = 0;
  onFrame([&](int frame) {
    ++checked;
    if (frame <= 20) {
      // First run: the far end b rows down and b wider each side.
      const int b = frame;
      EXPECT_EQ(game.flight.airspeed, 1 + 4 * b) << frame;
      for (int x = 145 - b; x <= 167 + b; ++x) EXPECT_EQ(pixel(x, 85 + b), 1) << frame << " x " << x;
      // The centre line's dashes moved down with it: gap, dash, gap, dash.
      for (const auto& [offset, colour] : {std::pair{2, 0}, {3, 0}, {4, 1}, {7, 1}, {10, 0}, {12, 1}, {15, 1}}) {
        const int y = 85 + b + offset;
        if (y <= 120 && y != 95) {
          EXPECT_EQ(pixel(160, y), colour) << frame << " row " << y;
        }
      }
      if (85 + b - 1 != 95) {
        EXPECT_EQ(pixel(145 - b, 85 + b - 1), 0) << frame << ": the last step's far end stays";
      }
    } else {
      // Second run: the far end sinks below row 105.
      const int k = frame - 20;
      for (int x = 125; x <= 187; ++x) EXPECT_EQ(pixel(x, 105 + k), 1) << frame << " x " << x;
      EXPECT_EQ(pixel(125, 105 + k - 1), 0) << frame;
    }
  });
  drawCarrierDeck(game);
  game.flight.throttlePos = 264;
  catapultLaunch(game);
  EXPECT_EQ(checked, 30);
  std::vector<int> expected(20, kLaunchStepMs);
  expected.insert(expected.end(), 10, kBowStepMs);
  EXPECT_EQ(frameDurations(), expected);
  const int total = std::accumulate(expected.begin(), expected.end(), 0);
  EXPECT_GE(total, 800);  // the whole launch about a second
  EXPECT_LE(total, 1200);
}

TEST(CatapultLaunchRun, AirspeedEightyOneUntilTheFirstRefreshAndOnlyTheHorizonInTheView) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n");
  std::string script = test::startFlight() + "key 9 41\nkey L\nwait 5\nshot step5\n" + "pass 1\nshot launched\n";
  for (int pass = 1; pass <= 6; ++pass) script += "dump p" + std::to_string(pass) + "\npass 1\n";
  ASSERT_EQ(run.run(script), 0);
  // Five frames after the key: the fifth step's picture.
  const DisplayMemory step5 = test::shotMemory(run, "step5");
  for (int x = 140; x <= 172; ++x) EXPECT_EQ(pixelAt(step5, x, 90), 1) << x;
  EXPECT_EQ(viewPixelsOfColour(test::shotMemory(run, "launched"), 1), viewRow(95));
  EXPECT_EQ(run.dump("p1")["throttlePos"], 264);
  int firstRefresh = 0;
  for (int pass = 1; pass <= 6; ++pass) {
    const int airspeed = run.dump("p" + std::to_string(pass))["airspeed"];
    if (firstRefresh == 0 && airspeed != 81) firstRefresh = pass;
    EXPECT_EQ(airspeed, firstRefresh == 0 ? 81 : 82) << "pass " << pass;
  }
  EXPECT_GT(firstRefresh, 1);
}

TEST(CatapultLaunchRun, TheIslandsPathErasedInColourZeroCutsFivePixelsOfTheLeftStrut) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n");
  ASSERT_EQ(run.run(test::startFlight() + "key 9 41\nshot deck\nkey L\npass 1\nshot launched\n"), 0);
  const DisplayMemory deck = test::shotMemory(run, "deck"), launched = test::shotMemory(run, "launched");
  // Outside the view and the gauge faces (whose needles move), only these
  // pixels of the cockpit picture go: the path is drawn again in colour 0
  // over the edge of the canopy's left strut, as the period launch did.
  const auto inFace = [](int x, int y) {
    for (const panel::Box& f : {panel::kAirspeedFace, panel::kClimbFace, panel::kHeadingFace, panel::kAltimeterFace})
      if (x >= f.left && x <= f.right && y >= f.top && y <= f.bottom) return true;
    return false;
  };
  test::PixelSet lost;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (!test::isViewPixel(x, y) && !inFace(x, y) && pixelAt(deck, x, y) != 0 && pixelAt(launched, x, y) == 0)
        lost.insert({x, y});
  EXPECT_EQ(lost, (test::PixelSet{{32, 46}, {40, 53}, {40, 54}, {40, 55}, {40, 56}}));
}

}  // namespace
}  // namespace vx
