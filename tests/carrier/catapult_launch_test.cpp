// The catapult launch: the airspeed it gives and the launch check.

#include <gtest/gtest.h>

#include "carrier/carrier.h"
#include "instruments/gauges.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

using test::CockpitTest;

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

}  // namespace
}  // namespace vx
