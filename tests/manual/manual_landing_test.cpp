// The manual's landing, flown: how far the nose may point down, as the
// windscreen and the attitude indicator show it; how level the wings must
// be; what a landing gives back; the take-off from the deck; and why a
// descent must follow a climb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/manual/manual_flight.h"
#include "tests/manual/manual_text.h"

namespace vx {
namespace {

using test::climbThenNoseDown;
using test::launchAt;
using test::ManualText;
using test::PilotRun;
using test::startFlight;
using test::untilTheEnd;

int leastThrottle() { return ManualText().whole(R"(at least (\d+) steps of throttle)"); }

// The attitude indicator's guide, as the cockpit picture has it: the bar
// across the face at row 147 and the left upright mark on it, column 117,
// rows 143..146. The ground's edge is read in the column beside the mark.
constexpr int kBarRow = 147;
constexpr int kMarkColumn = 117, kMarkTop = 143;

TEST(ManualLanding, TheAttitudeIndicatorHasTheBarAndTheMarks) {
  EXPECT_TRUE(
      ManualText().says("Two short upright marks stand on the bar either side of the little aircraft, four "
                        "rows high"));
  DisplayMemory cockpit{};
  ASSERT_EQ(decodePicture(test::readWhole(std::filesystem::path(VORANEX_BUILD_DATA_DIR) / "COCKPIT."), cockpit),
            std::nullopt);
  for (const int column : {kMarkColumn, 250 - kMarkColumn}) {  // either side of the aircraft at 125
    for (int row = kMarkTop; row < kBarRow; ++row) EXPECT_EQ(pixelAt(cockpit, column, row), 3) << column << "," << row;
    EXPECT_NE(pixelAt(cockpit, column, kMarkTop - 1), 3) << column;
    EXPECT_EQ(kBarRow - kMarkTop, 4);
  }
  EXPECT_EQ(pixelAt(cockpit, kMarkColumn - 1, kBarRow), 3) << "the bar";
}

// Where the ground's edge stands in the indicator, beside the left mark.
enum class Ground { AboveTheMarks, AtTheirTops, BetweenTopsAndBar, OnTheBar };

Ground groundIn(const DisplayMemory& m) {
  int top = kBarRow;
  for (int row = kBarRow - 1; row > 128 && pixelAt(m, kMarkColumn - 1, row) == 2; --row) top = row;
  if (top < kMarkTop) return Ground::AboveTheMarks;
  if (top == kMarkTop) return Ground::AtTheirTops;
  if (top < kBarRow) return Ground::BetweenTopsAndBar;
  return Ground::OnTheBar;
}

// The nose held n rows down (the horizon n rows above its level row) all
// the way to the touchdown, at the edges of the manual's ranges.
TEST(ManualLanding, TheNoseMayBeDownAsFarAsTheManualSaysAndTheIndicatorShowsIt) {
  const ManualText manual;
  const auto limit =
      manual.figures(R"(the horizon may stand at most (\d+) rows of the screen above its level place in )"
                     R"(the windscreen \(level is row (\d+) of the picture, the limit row (\d+)\))");
  const int most = static_cast<int>(limit[0]), levelRow = static_cast<int>(limit[1]);
  EXPECT_EQ(levelRow - most, limit[2]);
  const auto tops = manual.figures(R"(at the tops of the two upright marks the nose is (\d+) to (\d+) rows down)");
  const auto safe = manual.figures(R"(the nose is then (\d+) to (\d+) rows down, and every one of those is a safe)");
  struct Case {
    int rowsDown;
    Ground ground;
  };
  const Case cases[] = {
      {static_cast<int>(safe[0]), Ground::BetweenTopsAndBar},
      {static_cast<int>(safe[1]), Ground::BetweenTopsAndBar},
      {static_cast<int>(tops[0]), Ground::AtTheirTops},
      {most, Ground::AtTheirTops},
      {most + 1, Ground::AtTheirTops},
      {static_cast<int>(tops[1]), Ground::AtTheirTops},
      {static_cast<int>(tops[1]) + 1, Ground::AboveTheMarks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("nose " + std::to_string(c.rowsDown) + " rows down");
    PilotRun run;
    ASSERT_EQ(run.run(startFlight("4") + launchAt(leastThrottle()) + climbThenNoseDown(c.rowsDown) + untilTheEnd()), 0);
    EXPECT_EQ(run.dump("held")["horizonY"], levelRow - c.rowsDown);
    EXPECT_EQ(groundIn(test::shotMemory(run, "held")), c.ground);
    const bool lands = c.rowsDown <= most;
    EXPECT_EQ(run.dump("end")["onDeck"], lands ? 1 : 0);
    EXPECT_EQ(run.dump("end")["crashReason"], lands ? 0 : 4);
  }
}

// Level flight after the launch holds the horizon on the level row, the
// indicator's ground on its bar.
TEST(ManualLanding, LevelFlightPutsTheHorizonOnTheLevelRow) {
  const int levelRow = ManualText().whole(R"(level is row (\d+) of the picture)");
  PilotRun run;
  ASSERT_EQ(run.run(startFlight("4") + launchAt(leastThrottle()) + "pass 6\ndump level\nshot level\n"), 0);
  EXPECT_EQ(run.dump("level")["horizonY"], levelRow);
  EXPECT_EQ(run.dump("level")["climbSense"], 0) << "the altimeter holds";
  EXPECT_EQ(groundIn(test::shotMemory(run, "level")), Ground::OnTheBar);
}

// Banks either way at the edges of the manual's limits (skill 2 rolls 0.012
// radian a pass with one press), with the nose safely down.
TEST(ManualLanding, TheWingsMustBeAsLevelAsTheManualSays) {
  const ManualText manual;
  const auto left = manual.figures(R"(a bank of less than a tenth of a radian to the left \(about (\d+) degrees\))");
  const auto right = manual.figures(R"(or of less than ([0-9.]+) radian to the right \(about (\d+) degrees\))");
  const auto rows = manual.figures(R"(the horizon's ends then stand at most (\d+) rows apart banked left, (\d+) rows )"
                                   R"(banked right)");
  const double leftLimit = 0.1, rightLimit = right[0];
  EXPECT_EQ(std::lround(leftLimit * 180 / M_PI), left[0]);
  EXPECT_EQ(std::lround(rightLimit * 180 / M_PI), right[1]);
  struct Case {
    const char* key;  // the roll, stopped by the other key
    int passes;
    bool lands;
    int mostRowsApart;
  };
  const Case cases[] = {{"4", 8, true, static_cast<int>(rows[0])},
                        {"4", 9, false, static_cast<int>(rows[0])},
                        {"6", 15, true, static_cast<int>(rows[1])},
                        {"6", 16, false, static_cast<int>(rows[1])}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key + " for " + std::to_string(c.passes) + " passes");
    const std::string stop = std::string(c.key) == "4" ? "6" : "4";
    PilotRun run;
    ASSERT_EQ(run.run(startFlight("2") + launchAt(leastThrottle()) +
                      "key 2\npass 20\nkey 8\npass 40\nkey 8\npass 30\nkey 2\npass 1\nkey " + c.key + "\npass " +
                      std::to_string(c.passes) + "\nkey " + stop + "\npass 1\ndump banked\n" + untilTheEnd()),
              0);
    const auto banked = run.dump("banked");
    const double angle = banked["rollAngle"];
    const double bank = angle > M_PI ? 2 * 3.1415 - angle : angle;
    const int apart = std::abs(banked["horizonY1"].get<int>() - banked["horizonY2"].get<int>());
    EXPECT_EQ(run.dump("end")["onDeck"], c.lands ? 1 : 0);
    EXPECT_EQ(run.dump("end")["crashReason"], c.lands ? 0 : 6);
    if (c.lands) {
      EXPECT_EQ(apart, c.mostRowsApart) << "at the edge of the manual's rows";
      EXPECT_LT(bank, c.key[0] == '4' ? leftLimit : rightLimit);
    } else {
      EXPECT_GT(apart, c.mostRowsApart);
      EXPECT_GT(bank, c.key[0] == '4' ? leftLimit : rightLimit);
    }
  }
}

// A landing counts anywhere and at any speed: a turn to the east, the
// magnified map carried into the next sector, and the descent there; and a
// descent with the throttle well back.
TEST(ManualLanding, ALandingCountsInAnySectorAtAnySpeed) {
  EXPECT_TRUE(ManualText().says("A landing counts anywhere, in any sector, at any speed"));
  const std::string turnEastIntoTheNextSector =
      "pass 1\nkey M\npass 1\nkey 6\npass 6\nkey 4\npass 45\nkey 4\npass 6\nkey 6\npass 1\npass 330\ndump away\n";
  PilotRun away, slow;
  ASSERT_EQ(away.run(startFlight("4") + launchAt(leastThrottle()) + turnEastIntoTheNextSector + climbThenNoseDown(8) +
                     untilTheEnd()),
            0);
  EXPECT_EQ(away.dump("away")["mapSector"], "SC") << "east of where the flight began";
  EXPECT_EQ(away.dump("away")["altFineIndex"], 2) << "still at the deck's reading";
  EXPECT_EQ(away.dump("end")["mapSector"], "SC");
  EXPECT_EQ(away.dump("end")["onDeck"], 1);
  ASSERT_EQ(slow.run(startFlight("4") + launchAt(leastThrottle()) + "key 3 16\npass 6\ndump slow\n" +
                     climbThenNoseDown(8) + untilTheEnd()),
            0);
  EXPECT_EQ(slow.dump("slow")["airspeed"], 50);
  EXPECT_EQ(slow.dump("end")["onDeck"], 1);
}

// A landing arms and fills the aircraft again; on the deck only 2, 9, 3
// and Q act, and 2 takes off.
TEST(ManualLanding, ALandingArmsAndFillsTheAircraftAndOnlyFourKeysAct) {
  const ManualText manual;
  const auto armed = manual.figures(R"(The aircraft is armed again \((\d+) rounds, (\d+) sidewinders a rail\))");
  EXPECT_TRUE(manual.says("On the deck only 2, 9, 3 and Q act"));
  std::string script = startFlight("4") + launchAt(leastThrottle()) +
                       "key C\npass 2\nkey SPACE\npass 1\nkey C\npass 1\n" + test::minutes(2) + "dump burnt\n" +
                       climbThenNoseDown(2) + "wait 3000\ndump landed\nshot landed\n";
  for (const char* key : {"4", "6", "8", "G", "C", "M", "N", "S", "SPACE", "Z", "X", "L"})
    script += std::string("key ") + key + "\npass 1\n";
  script += "dump ignored\nshot ignored\nkey 9\npass 1\ndump opened\nkey 3\npass 1\ndump closed\n";
  script += "key 2\npass 1\ndump off\nkey Q\nprompt\nshot debriefed\nline n\n";
  PilotRun run;
  ASSERT_EQ(run.run(script), 0);
  EXPECT_GT(run.dump("burnt")["fuelIndex"], 2);
  EXPECT_LT(run.dump("burnt")["gunRounds"], 1000);
  const auto landed = run.dump("landed");
  ASSERT_EQ(landed["onDeck"], 1);
  EXPECT_EQ(landed["gunRounds"], armed[0]);
  EXPECT_EQ(landed["leftSidewinders"], armed[1]);
  EXPECT_EQ(landed["rightSidewinders"], armed[1]);
  EXPECT_EQ(landed["fuelIndex"], 2) << "full tanks, as at the start";
  EXPECT_EQ(landed["engineTemp"], run.dump("burnt")["engineTemp"]) << "the temperature stays";
  EXPECT_EQ(run.file("ignored.bin"), run.file("landed.bin"));
  EXPECT_EQ(run.dump("opened")["throttlePos"], landed["throttlePos"].get<int>() - 1);
  EXPECT_EQ(run.dump("closed")["throttlePos"], landed["throttlePos"]);
  EXPECT_EQ(run.dump("off")["onDeck"], 0);
  EXPECT_EQ(run.shotText("debriefed")[15], "Would you like to play again (Y or N)?");
}

// The take-off from the deck: with the nose just down at the touchdown the
// altimeter climbs from the deck's reading; well down, it starts again from
// the top of its dial and its digit turns to 1.
TEST(ManualLanding, ATakeOffWithTheNoseWellDownSinksBelowTheDecksReading) {
  for (const int rowsDown : {2, 8}) {
    SCOPED_TRACE("nose " + std::to_string(rowsDown) + " rows down");
    PilotRun run;
    ASSERT_EQ(run.run(startFlight("4") + launchAt(leastThrottle()) + climbThenNoseDown(rowsDown) +
                      "wait 3000\ndump landed\nkey 2\npass 1\nkey 2\npass 1\nkey 2\npass 30\ndump climbed\n"),
              0);
    ASSERT_EQ(run.dump("landed")["onDeck"], 1);
    EXPECT_EQ(run.dump("climbed")["altTenThousands"], rowsDown == 2 ? 0 : 1);
  }
}

// A descent from the deck's own reading, just after the launch, goes a whole
// turn of the short needle round before it comes back to the deck's reading.
TEST(ManualLanding, ADescentFromTheDecksReadingGoesAWholeTurnRound) {
  EXPECT_TRUE(
      ManualText().says("a descent from the deck's own reading, as just after the launch, winds the needles "
                        "backwards a whole turn of the short needle"));
  PilotRun run;
  ASSERT_EQ(
      run.run(startFlight("4") + launchAt(leastThrottle()) + "pass 1\ndump deck\nkey 8\npass 10\nkey 2\npass 1\n" +
              "dump sinking\npass 1000\ndump half\npass 900\ndump still\nwait 3000\ndump end\n"),
      0);
  EXPECT_EQ(run.dump("deck")["altFineIndex"], 2);
  EXPECT_EQ(run.dump("deck")["altCoarseIndex"], 1);
  EXPECT_EQ(run.dump("sinking")["climbSense"], -1);
  EXPECT_EQ(run.dump("sinking")["altTenThousands"], 0);
  EXPECT_NEAR(run.dump("half")["altCoarseIndex"].get<int>(), 51, 3) << "half way round";
  EXPECT_EQ(run.dump("still")["onDeck"], 0);
  EXPECT_LT(run.dump("still")["altCoarseIndex"], 15) << "nearly all the way round";
  EXPECT_EQ(run.dump("end")["onDeck"], 1);
  EXPECT_EQ(run.dump("end")["crashReason"], 0);
}

}  // namespace
}  // namespace vx
