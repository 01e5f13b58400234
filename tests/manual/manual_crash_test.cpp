// Every crash report the manual quotes, flown: each flight ends in the report
// the manual names, with the text exactly as the game shows it, at the figure
// the manual gives for it; one step short of that figure it does not crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/manual/manual_flight.h"
#include "tests/manual/manual_text.h"

namespace vx {
namespace {

using test::climbThenNoseDown;
using test::launchAt;
using test::ManualText;
using test::minutes;
using test::PilotRun;
using test::startFlight;

// A flight to a crash, and the same flight one step short of it: `figure`
// is the manual's number for this crash, `flight(n)` the script that takes
// the aircraft to the n-th step of the way (the crash comes on or after its
// last line), `shortTail` what lets the flight one short of the figure show
// that it goes on.
struct CrashFlight {
  const char* name;
  int reason;
  const char* figurePattern;  // in the manual's explanation of this report
  std::function<std::string(int)> flight;
  const char* shortTail;
  bool inTheFiguresMinute = false;  // the crash comes in minute `figure` of the TIME readout
};

int leastThrottle() { return ManualText().whole(R"(at least (\d+) steps of throttle)"); }

// After the launch at the least throttle, `count` minutes of the clock and
// the clock moved on to the next one, whose change the minute clock sees
// within the next 100 passes.
std::string minutesThenOneMore(int count) { return minutes(count) + "advance 60\n"; }

// Skill 2 rolls 0.012 radian a pass with one press: a climb, the nose held
// 9 rows down, a bank to the left of 9 passes (0.108 radian), the descent.
std::string bankedLeftPastTheLimit() {
  return startFlight("2") + launchAt(leastThrottle()) +
         "key 2\npass 20\nkey 8\npass 40\nkey 8\npass 30\nkey 2\npass 1\nkey 4\npass 9\nkey 6\npass 1\n";
}

const CrashFlight kCrashFlights[] = {
    // Full throttle after the engines have cooled a minute: the step past it.
    {"OverRevved", 1, R"(You opened the throttle past full, (\d+) steps from idle)",
     [](int steps) {
       const int least = leastThrottle();
       return startFlight() + launchAt(least) + "key 3\npass 1\n" + minutes(1) + "key 9 " +
              std::to_string(steps + 1 - (least - 1)) + "\n";
     },
     "pass 1\n"},
    // The throttle's steps heat the engines on the deck.
    {"HeatOnTheDeck", 2, R"(the (\d+)th step blows the engines up on the deck)",
     [](int steps) { return startFlight() + "key 9 " + std::to_string(steps) + "\n"; }, "wait 5\n"},
    // The minutes heat them in flight, 9 the last throttle key.
    {"HeatInFlight", 2, R"(the engines blow up in the (\d+)th minute)",
     [](int minute) { return startFlight() + launchAt(leastThrottle()) + minutesThenOneMore(minute - 1); },
     "pass 100\n", true},
    // The tanks, with the engines cooling (3 the last key).
    {"Fuel", 3, R"(The fuel needle went past E: (\d+) minutes since the last fill)",
     [](int minute) {
       return startFlight() + launchAt(leastThrottle()) + "key 3\npass 1\n" + minutesThenOneMore(minute - 1);
     },
     "pass 100\n", true},
    // The nose one row further down than the limit at touchdown.
    {"NoseTooLow", 4, R"(At touchdown the nose was down more than (\d+) rows)",
     [](int rowsDown) { return startFlight("4") + launchAt(leastThrottle()) + climbThenNoseDown(rowsDown + 1); },
     "wait 8000\n"},
    // The gear raised on the way, the wings level.
    {"GearUp", 5, nullptr,
     [](int) { return startFlight("4") + launchAt(leastThrottle()) + "key G\npass 1\n" + climbThenNoseDown(8); },
     nullptr},
    // A bank to the left past the limit.
    {"WingsNotLevel", 6, nullptr, [](int) { return bankedLeftPastTheLimit(); }, nullptr},
};

void PrintTo(const CrashFlight& flight, std::ostream* out) { *out << flight.name; }

class CrashReports : public ::testing::TestWithParam<CrashFlight> {};

TEST_P(CrashReports, EndsInTheReportTheManualQuotesAtItsFigure) {
  const CrashFlight& c = GetParam();
  const ManualText manual;
  const int figure = c.figurePattern != nullptr ? manual.whole(c.figurePattern) : 0;
  PilotRun crash;
  ASSERT_EQ(crash.run(c.flight(figure) + "prompt\ndump end\nshot end\n"), 0);
  EXPECT_EQ(crash.dump("end")["crashReason"], c.reason);
  if (c.inTheFiguresMinute) {
    // The minute that ends the flight is not added to the TIME readout.
    const auto& end = crash.dump("end");
    EXPECT_EQ(end["elapsedMinTens"].get<int>() * 10 + end["elapsedMinUnits"].get<int>(), figure - 1);
  }
  const std::string cause = test::crashCause(crash, "end");
  ASSERT_FALSE(cause.empty()) << "no crash report";
  EXPECT_TRUE(manual.says("\"" + cause + "\"")) << "the manual does not quote: " << cause;
  if (c.figurePattern == nullptr) return;
  // One step short of the figure the flight goes on.
  PilotRun shortOf;
  ASSERT_EQ(shortOf.run(c.flight(figure - 1) + c.shortTail + "dump end\nshot end\n"), 0) << "one short of " << figure;
  EXPECT_EQ(shortOf.dump("end")["crashReason"], 0) << "one short of " << figure;
  EXPECT_EQ(shortOf.dump("end")["mode"], "graphics");
  EXPECT_EQ(test::crashCause(shortOf, "end"), "");
}

INSTANTIATE_TEST_SUITE_P(Manual, CrashReports, ::testing::ValuesIn(kCrashFlights),
                         [](const ::testing::TestParamInfo<CrashFlight>& flight) {
                           return std::string(flight.param.name);
                         });

// The gear and the bank both wrong: the wings are what the report names.
TEST(ManualCrash, TheWingsAreJudgedBeforeTheGear) {
  const ManualText manual;
  EXPECT_TRUE(manual.says("(with the gear up and the wings not level, the wings are what you hear about)"));
  PilotRun run;
  std::string script = bankedLeftPastTheLimit();
  script.insert(script.find("key 2\npass 20"), "key G\n");
  ASSERT_EQ(run.run(script + "prompt\ndump end\n"), 0);
  EXPECT_EQ(run.dump("end")["gearUp"], 1);
  EXPECT_EQ(run.dump("end")["crashReason"], 6);
}

}  // namespace
}  // namespace vx
