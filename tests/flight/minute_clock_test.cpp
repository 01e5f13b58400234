// The minute clock: the pass count, the enemy's arrival in combat, and what
// each change of the minute of the time of day does.

#include <gtest/gtest.h>

#include "flight/engine.h"
#include "game/panel.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

class MinuteClockTest : public test::CockpitTest {
 protected:
  MinuteClockTest() {
    // The frames of the elapsed-time digits in the cockpit picture.
    platform.drawBox(151, 5, 155, 11, 2);
    platform.drawBox(170, 5, 178, 11, 2);
    setTime(12, 7);
  }
  void setTime(int hours, int minutes) { backend.clockMs = (hours * 3600LL + minutes * 60LL) * 1000 + 25'000; }
  void passes(int count) {
    for (int i = 0; i < count; ++i) minuteClock(game);
  }
  std::string elapsedShown() const {
    return readoutAt(panel::kClockHours, 1) + ":" + readoutAt(panel::kClockMinutes, 2);
  }
};

TEST_F(MinuteClockTest, TheFirstReadingComesAfterAHundredPasses) {
  passes(99);
  EXPECT_EQ(game.flight.frameCount, 99);
  EXPECT_EQ(game.flight.fuelIndex, 1);
  passes(1);
  EXPECT_EQ(game.flight.frameCount, 0);
  EXPECT_EQ(game.engine.clockMinute, 7);
  EXPECT_EQ(game.engine.lastClockMinute, 7);
  // Already a change: fuel burnt and 0:01 shown.
  EXPECT_EQ(game.flight.fuelIndex, 2);
  EXPECT_EQ(elapsedShown(), "0:01");
}

TEST_F(MinuteClockTest, OnlyAChangeOfTheMinuteCounts) {
  setTime(12, 0);  // the first reading in minute 0 is no change
  passes(100);
  EXPECT_EQ(game.flight.fuelIndex, 1);
  EXPECT_EQ(game.engine.elapsedMinUnits, 0);
  setTime(12, 1);
  passes(99);
  EXPECT_EQ(game.flight.fuelIndex, 1) << "the time is read only every hundredth pass";
  passes(1);
  EXPECT_EQ(game.flight.fuelIndex, 2);
  passes(100);  // the same minute again
  EXPECT_EQ(game.flight.fuelIndex, 2);
  setTime(13, 1);  // another hour, the same minute
  passes(100);
  EXPECT_EQ(game.flight.fuelIndex, 2);
  setTime(13, 0);  // minutes that go back count as a change too
  passes(100);
  EXPECT_EQ(game.flight.fuelIndex, 3);
  EXPECT_EQ(elapsedShown(), "0:02");
}

TEST_F(MinuteClockTest, AMinuteChangeStepsTheTemperatureTheWayOfTheLastKey) {
  game.flight.throttleStep = 1;
  passes(100);
  EXPECT_EQ(game.flight.engineTemp, 17);
  game.flight.throttleStep = -1;
  setTime(12, 8);
  passes(100);
  EXPECT_EQ(game.flight.engineTemp, 16);
}

TEST_F(MinuteClockTest, HotEnginesExplodeAtTheNextMinuteAfterAnOpeningKey) {
  game.flight.engineTemp = 69;
  game.flight.throttleStep = 1;
  EXPECT_EQ(crashOf([&] { passes(100); }), 2);

  game.flight.crashReason = 0;
  game.flight.frameCount = 0;
  game.flight.throttleStep = -1;  // a closing key first
  setTime(12, 9);
  EXPECT_EQ(crashOf([&] { passes(100); }), std::nullopt);
  EXPECT_EQ(game.flight.engineTemp, 68);
}

TEST_F(MinuteClockTest, TheTanksRunDryOnTheTwentySecondMinuteFromFull) {
  game.flight.fuelIndex = 2;  // as the start-up leaves it
  for (int minute = 1; minute <= 21; ++minute) {
    setTime(12, 7 + minute);
    ASSERT_EQ(crashOf([&] { passes(100); }), std::nullopt) << minute;
  }
  setTime(12, 40);
  EXPECT_EQ(crashOf([&] { passes(100); }), 3);
}

TEST_F(MinuteClockTest, SixtyMinuteChangesShowOneHour) {
  for (int change = 1; change <= 60; ++change) {
    game.flight.fuelIndex = 1;  // refuelled, as a landing does
    setTime(12, change % 60);
    passes(100);
  }
  EXPECT_EQ(game.engine.elapsedHours, 1);
  EXPECT_EQ(game.engine.elapsedMinTens, 0);
  EXPECT_EQ(game.engine.elapsedMinUnits, 0);
  EXPECT_EQ(elapsedShown(), "1:00");
}

TEST_F(MinuteClockTest, ElapsedTimeCarriesAndWrapsAfterNineFiftyNine) {
  struct Case {
    int hours, tens, units;
    const char* shown;
  };
  const Case cases[] = {{0, 0, 8, "0:09"}, {0, 0, 9, "0:10"}, {0, 5, 9, "1:00"}, {3, 4, 9, "3:50"}, {9, 5, 9, "0:00"}};
  int minute = 10;
  for (const auto& c : cases) {
    game.flight.fuelIndex = 1;
    game.engine.elapsedHours = static_cast<std::int16_t>(c.hours);
    game.engine.elapsedMinTens = static_cast<std::int16_t>(c.tens);
    game.engine.elapsedMinUnits = static_cast<std::int16_t>(c.units);
    setTime(12, ++minute);
    passes(100);
    EXPECT_EQ(elapsedShown(), c.shown) << c.hours << ":" << c.tens << c.units;
  }
}

TEST_F(MinuteClockTest, TheEnemyComesEveryFiftyPassesInCombatWithAnEmptySky) {
  game.flight.combatMode = 1;
  passes(49);
  EXPECT_EQ(game.flight.enemyHidden, 1);
  passes(1);
  EXPECT_EQ(game.flight.frameCount, 50);
  EXPECT_EQ(game.flight.enemyHidden, 0);

  game.flight.enemyHidden = 1;  // shot down
  passes(49);
  EXPECT_EQ(game.flight.enemyHidden, 1);
  passes(1);  // the hundredth pass, which also reads the clock
  EXPECT_EQ(game.flight.enemyHidden, 0);
  EXPECT_EQ(game.flight.frameCount, 0);
}

TEST_F(MinuteClockTest, NoEnemyOutsideCombat) {
  passes(50);
  EXPECT_EQ(game.flight.enemyHidden, 1);
  game.flight.combatMode = 1;
  game.flight.enemyHidden = 0;  // one already flies
  passes(50);
  EXPECT_EQ(game.flight.enemyHidden, 0);
}

}  // namespace
}  // namespace vx
