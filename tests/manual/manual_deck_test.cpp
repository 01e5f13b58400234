// The manual's deck and engines, flown: the keys that act before the launch,
// the catapult's least throttle, the bands' magenta, the speed of a launch,
// the heat and the fuel of the minutes in flight, and the stall.
#include <gtest/gtest.h>

#include <string>

#include "tests/manual/manual_flight.h"
#include "tests/manual/manual_text.h"

namespace vx {
namespace {

using test::launchAt;
using test::ManualText;
using test::minutes;
using test::PilotRun;
using test::startFlight;

// The throttle band and the temperature band, as the cockpit picture has them.
constexpr int kThrottleBand[] = {251, 159, 306, 187};
constexpr int kTempBand[] = {15, 159, 69, 187};

int bandMagenta(const PilotRun& run, const std::string& shot, const int (&band)[4]) {
  return test::countColour(test::shotMemory(run, shot), 2, band[0], band[1], band[2], band[3]);
}

TEST(ManualDeck, TheCatapultWantsItsLeastThrottleOrTheSeaTakesTheAircraft) {
  const int least = ManualText().whole(R"(The catapult needs at least (\d+) steps of throttle)");
  ASSERT_GT(least, 1);
  {  // one step short: the launch plays, then the splash; no pass is flown
    PilotRun run;
    ASSERT_EQ(run.run(startFlight() + launchAt(least - 1) + "wait 600\nshot sinking\nprompt\ndump over\nline n\n"), 0);
    EXPECT_EQ(run.shotText("sinking")[9].substr(17, 6), "SPLASH");
    EXPECT_EQ(run.dump("over")["passes"], 0);
    EXPECT_EQ(run.dump("over")["crashReason"], 0);
  }
  {  // enough: the flight goes on, the ASI at 81 from the catapult
    PilotRun run;
    ASSERT_EQ(run.run(startFlight() + launchAt(least) + "pass 3\ndump flying\n"), 0);
    EXPECT_EQ(run.dump("flying")["passes"], 3);
    EXPECT_EQ(run.dump("flying")["airspeed"], ManualText().whole(R"(The catapult throws the needle to (\d+))"));
  }
}

// After the launch the throttle decides the speed: 2 a step in level flight.
TEST(ManualDeck, EachThrottleStepIsWorthItsAirspeed) {
  const auto f = ManualText().figures(
      R"(Each step of throttle is worth (\d+) on the airspeed \((\d+) steps fly at (\d+) in level flight\))");
  const int perStep = static_cast<int>(f[0]), steps = static_cast<int>(f[1]), speed = static_cast<int>(f[2]);
  EXPECT_EQ(perStep * steps, speed);
  PilotRun run;
  ASSERT_EQ(run.run(startFlight() + launchAt(steps) + "pass 6\ndump level\nkey 3\npass 6\ndump less\n"), 0);
  EXPECT_EQ(run.dump("level")["horizonY"], 95);
  EXPECT_EQ(run.dump("level")["airspeed"], speed);
  EXPECT_EQ(run.dump("less")["airspeed"], speed - perStep);
  // The dial's end: the last step before the engines blow on the deck flies
  // at the top of the dial.
  const int top = ManualText().whole(R"(up to the dial's (\d+))");
  const int most = ManualText().whole(R"(open up between \d+ and (\d+) steps)");
  EXPECT_GT(most * perStep, top);
  PilotRun full;
  ASSERT_EQ(full.run(startFlight() + launchAt(most) + "pass 6\ndump level\n"), 0);
  EXPECT_EQ(full.dump("level")["airspeed"], top);
}

// Before the launch only 9, 3 and L act: every other key, Q among them,
// changes nothing on the screen or in the game.
TEST(ManualDeck, BeforeTheLaunchOnly9And3AndLAct) {
  EXPECT_TRUE(
      ManualText().says("On the deck before the launch only three keys act: 9 opens the throttle a step, "
                        "3 closes it a step, and L fires the catapult. Every other key, Q included, "
                        "does nothing there."));
  std::string script = startFlight() + "key 9 41\nwait 5\nshot before\ndump before\n";
  for (const char* key :
       {"Q", "q", "G", "C", "2", "8", "4", "6", "M", "N", "S", "SPACE", "Z", "X", "1", "ESC", "ENTER"})
    script += std::string("key ") + key + "\n";
  script +=
      "wait 5\nshot after\ndump after\nkey 9\nwait 5\ndump opened\nkey 3\nwait 5\ndump closed\nkey l\npass 1\ndump "
      "off\n";
  PilotRun run;
  ASSERT_EQ(run.run(script), 0);
  EXPECT_EQ(run.file("after.bin"), run.file("before.bin"));
  auto before = run.dump("before"), after = run.dump("after");
  before.erase("clock");
  after.erase("clock");
  EXPECT_EQ(after, before);
  EXPECT_EQ(run.dump("opened")["throttlePos"], 305 - 42);
  EXPECT_EQ(run.dump("closed")["throttlePos"], 305 - 41);
  EXPECT_EQ(run.dump("off")["passes"], 1) << "a lower-case l launches too";
}

// The bands turn magenta where the manual says: the throttle from the step
// after the catapult's least, the temperature at its step from cold.
TEST(ManualDeck, TheBandsTurnMagentaAtTheirSteps) {
  const ManualText manual;
  const int throttleStep = manual.whole(R"(from the (\d+)(?:st|nd|rd|th) step on it fills in magenta)");
  const int tempStep = manual.whole(R"(From cold, the (\d+)(?:st|nd|rd|th) step turns the TEMP band magenta)");
  EXPECT_EQ(throttleStep, manual.whole(R"(at least (\d+) steps of throttle)") + 1);
  PilotRun run;
  const std::string script = startFlight() + "wait 600\nshot idle\nkey 9 " + std::to_string(throttleStep - 1) +
                             "\nwait 5\nshot t1\nkey 9\nwait 5\nshot t2\nkey 9 " +
                             std::to_string(tempStep - 1 - throttleStep) +
                             "\nwait 5\nshot h1\nkey 9\nwait 5\nshot h2\n";
  ASSERT_EQ(run.run(script), 0);
  EXPECT_EQ(bandMagenta(run, "t1", kThrottleBand), bandMagenta(run, "idle", kThrottleBand));
  EXPECT_GT(bandMagenta(run, "t2", kThrottleBand), bandMagenta(run, "t1", kThrottleBand));
  EXPECT_EQ(bandMagenta(run, "h1", kTempBand), bandMagenta(run, "idle", kTempBand));
  EXPECT_GT(bandMagenta(run, "h2", kTempBand), bandMagenta(run, "h1", kTempBand));
}

// In flight the temperature steps once a minute the way the last throttle
// key went: after a launch at the least throttle, hotter every minute with 9
// last, cooler with a 3 after it.
TEST(ManualDeck, TheMinutesHeatOrCoolTheEnginesAsTheLastThrottleKeyWent) {
  const ManualText manual;
  const int least = manual.whole(R"(at least (\d+) steps of throttle)");
  EXPECT_TRUE(
      manual.says("Once a minute, each time the TIME readout counts one, it takes one step in the direction "
                  "of your last throttle key: hotter if it was 9, cooler if it was 3."));
  PilotRun hot, cool;
  ASSERT_EQ(hot.run(startFlight() + launchAt(least) + "pass 1\ndump launched\n" + minutes(3) + "dump later\n"), 0);
  ASSERT_EQ(cool.run(startFlight() + launchAt(least) + "key 3\npass 1\ndump launched\n" + minutes(3) + "dump later\n"),
            0);
  EXPECT_EQ(hot.dump("later")["engineTemp"], hot.dump("launched")["engineTemp"].get<int>() + 3);
  EXPECT_EQ(cool.dump("later")["engineTemp"], cool.dump("launched")["engineTemp"].get<int>() - 3);
  EXPECT_EQ(hot.dump("later")["elapsedMinUnits"], 3) << "three minutes on the TIME readout";
}

// Below an airspeed of 10 the aircraft sinks at double rate and the stick
// does not pull back: in level flight under the manual's least throttle.
TEST(ManualDeck, TooLittleThrottleStallsTheAircraft) {
  const ManualText manual;
  const int stallSpeed = manual.whole(R"(Below an airspeed of (\d+) the aircraft stalls)");
  const int fewest = manual.whole(R"(with fewer than (\d+) steps of throttle)");
  const int perStep = manual.whole(R"(Each step of throttle is worth (\d+) on the airspeed)");
  EXPECT_EQ(fewest * perStep, stallSpeed);
  const int least = manual.whole(R"(at least (\d+) steps of throttle)");
  const std::string back = "key 3 " + std::to_string(least - fewest) + "\npass 6\ndump flying\n";
  PilotRun run;
  ASSERT_EQ(
      run.run(startFlight("4") + launchAt(least) + back + "key 3\npass 6\ndump stalled\nkey 2\npass 1\ndump pulled\n"),
      0);
  EXPECT_EQ(run.dump("flying")["airspeed"], stallSpeed);
  EXPECT_EQ(run.dump("flying")["climbSense"], 0);
  EXPECT_LT(run.dump("stalled")["airspeed"], stallSpeed);
  EXPECT_EQ(run.dump("stalled")["climbSense"], -2) << "two steps of the altimeter at a time";
  EXPECT_EQ(run.dump("pulled")["pitchRate"], 0.0) << "the stick does not pull back";
}

}  // namespace
}  // namespace vx
