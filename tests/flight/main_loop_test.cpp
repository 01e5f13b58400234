// One pass of the main loop: a key, the dispatch, the twelve steps.
#include <gtest/gtest.h>

#include "flight/loop/main_loop.h"
#include "game/game.h"
#include "game/transfers.h"
#include "platform/platform.h"
#include "tests/support/flight_game.h"

namespace vx {
namespace {

class MainLoopTest : public test::FlightGame {
 protected:
  void SetUp() override {
    FlightGame::SetUp();
    game.flight.airspeed = 1;  // as a flight begins
  }
  void pass(const std::string& keys) {
    for (const char c : keys) platform.keyBuffer().type(c);
    runPass(game);
  }
};

TEST_F(MainLoopTest, OnlyTheFirstKeyOfAPassActsAndTheRestIsLost) {
  pass("88");
  EXPECT_EQ(game.flight.stickY, 187);
  EXPECT_TRUE(platform.keyBuffer().empty());
  EXPECT_EQ(game.loop.key, "8");
}

TEST_F(MainLoopTest, EveryPassAdvancesTheFlight) {
  game.flight.skillLevel = 1;  // a pitch step every ninth tick: the count shows the six ticks
  pass("");
  EXPECT_EQ(game.flight.frameCount, 1);
  EXPECT_EQ(game.gauges.airspeedRefreshCount, 1);
  EXPECT_EQ(game.altimeter.altRefreshCount, 1);
  EXPECT_EQ(game.gauges.vsiRefreshCount, 1);
  EXPECT_EQ(game.gauges.headingRefreshCount, 1);
  EXPECT_EQ(game.flight.pitchTickCount, 6);  // six horizon ticks
}

TEST_F(MainLoopTest, OnTheDeckOnlyClimbThrottleAndQuitAct) {
  game.flight.onDeck = 1;
  for (const char* key : {"G", "C", "M", "N", " ", "4", "6", "8", "x", "z", "s"}) pass(key);
  EXPECT_EQ(game.flight.gearUp, 0);
  EXPECT_EQ(game.flight.stickX, 161);
  EXPECT_EQ(game.flight.stickY, 188);
  EXPECT_EQ(game.flight.frameCount, 0);  // nothing moves on the deck
  pass("9");
  EXPECT_EQ(game.flight.throttlePos, 304);
  pass("3");
  EXPECT_EQ(game.flight.throttlePos, 305);
  EXPECT_THROW(pass("q"), DebriefingTransfer);
  EXPECT_EQ(game.flight.frameCount, 0);
  game.flight.airspeed = 50;
  pass("2");  // ends the deck state, and the same pass already flies
  EXPECT_EQ(game.flight.onDeck, 0);
  EXPECT_EQ(game.flight.frameCount, 1);
}

TEST_F(MainLoopTest, LettersActInBothCases) {
  pass("g");
  EXPECT_EQ(game.flight.gearUp, 1);
  pass("G");
  EXPECT_EQ(game.flight.gearUp, 0);
  EXPECT_THROW(pass("Q"), DebriefingTransfer);
}

}  // namespace
}  // namespace vx
