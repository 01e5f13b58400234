// The touchdown's judgement: the pitch first, then the bank, then the gear.

#include <gtest/gtest.h>

#include <optional>

#include "carrier/carrier.h"
#include "carrier/touchdown_judge.h"
#include "tests/carrier/carrier_fixture.h"
#include "tests/support/cockpit_fixture.h"
#include "tests/support/scripted_run.h"

namespace vx {
namespace {

using test::CockpitTest;

struct TouchdownCase {
  int horizonY;
  float rollAngle;
  int gearUp;
  int reason;  // 0: a good landing
};

class TouchdownTable : public CockpitTest, public ::testing::WithParamInterface<TouchdownCase> {};

TEST_P(TouchdownTable, EndsInItsCrashOrOnTheDeck) {
  const TouchdownCase c = GetParam();
  FlightState& f = game.flight;
  f.horizonY = static_cast<std::int16_t>(c.horizonY);
  f.rollAngle = c.rollAngle;
  f.gearUp = static_cast<std::int16_t>(c.gearUp);
  EXPECT_EQ(touchdownCrashReason(c.horizonY, c.rollAngle, c.gearUp), c.reason);
  bool landed = false;
  const std::optional<int> crash = crashOf([&] {
    try {
      touchdown(game);
    } catch (const RestartPassTransfer&) {
      landed = true;
    }
  });
  if (c.reason == 0) {
    EXPECT_TRUE(landed);
    EXPECT_FALSE(crash.has_value());
    EXPECT_EQ(f.crashReason, 0);
    EXPECT_EQ(f.onDeck, 1);
  } else {
    EXPECT_FALSE(landed);
    EXPECT_EQ(crash, c.reason);
    EXPECT_EQ(f.onDeck, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Touchdown, TouchdownTable,
                         ::testing::Values(
                             // The nose too low, whatever the bank and the gear.
                             TouchdownCase{79, 0.0f, 0, 4}, TouchdownCase{79, 1.0f, 1, 4},
                             // Row 80 is not too fast and lands like 81; a small bank either way is level.
                             TouchdownCase{80, 0.05f, 0, 0}, TouchdownCase{80, 6.15f, 0, 0},
                             TouchdownCase{81, 0.05f, 0, 0}, TouchdownCase{81, 6.15f, 0, 0},
                             TouchdownCase{80, 0.0f, 0, 0},
                             // Exactly at the limits the wings are not level.
                             TouchdownCase{81, 0.1f, 0, 6}, TouchdownCase{81, 6.1f, 0, 6},
                             // A high nose is not judged.
                             TouchdownCase{120, 0.0f, 0, 0},
                             // The gear: judged only with the wings level.
                             TouchdownCase{95, 0.0f, 1, 5}, TouchdownCase{95, 1.0f, 1, 6},
                             // Right after a pitch wrap: -0.64 is a bank of 0.64 to the right, -0.05 is level.
                             TouchdownCase{95, -0.64f, 0, 6}, TouchdownCase{95, -0.05f, 0, 0}));

// Through the whole program: the same descent with the gear raised on the way
// ends in the crash report that names it, then the debriefing.
TEST(TouchdownRun, TheGearUpEndsInItsCrashReport) {
  test::ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n5\r\n");
  std::string descent = test::climbAndLand();
  descent.replace(descent.rfind("pass 40"), 7, "prompt");  // the crash report's question
  ASSERT_EQ(run.run(test::startFlight() + "key 9 41\nkey L\npass 1\nkey G\npass 1\n" + descent +
                    "dump crashed\nshot crashed\nline\nprompt\nshot debriefed\nline n\n"),
            0);
  EXPECT_EQ(run.dump("crashed")["crashReason"], 5);
  EXPECT_EQ(run.dump("crashed")["onDeck"], 0);
  EXPECT_EQ(run.shotText("crashed")[10], "THE REASON YOU CRASHED IS BECAUSE...");
  EXPECT_EQ(run.shotText("crashed")[12], "YOU HAD YOUR LANDING GEAR UP");
  EXPECT_EQ(run.shotText("debriefed")[15], "Would you like to play again (Y or N)?");
}

}  // namespace
}  // namespace vx
