// The manual's flying and fighting, flown: the stick as a rate and its
// travel, what the skill level changes, the map's sectors and magnification,
// the enemy's arrival, the gun, the sidewinders' lock, the enemy's time and
// the rank the kills earn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/manual/manual_flight.h"
#include "tests/manual/manual_text.h"

namespace vx {
namespace {

using test::launchAt;
using test::ManualText;
using test::PilotRun;
using test::startFlight;

int leastThrottle() { return ManualText().whole(R"(at least (\d+) steps of throttle)"); }
std::string airborne(const std::string& skill = "4") { return startFlight(skill) + launchAt(leastThrottle()); }

// One press of 2 keeps the nose rising, pass after pass, until 8 centres
// the stick; one press of 4 likewise keeps the roll going until 6.
TEST(ManualFlying, OnePressOfTheStickKeepsTheNoseMovingUntilTheOtherKey) {
  EXPECT_TRUE(
      ManualText().says("One press of 2 starts the nose rising, and it keeps rising, pass after pass, until "
                        "you press 8 to centre the stick again."));
  PilotRun run;
  ASSERT_EQ(run.run(airborne() + "key 2\npass 1\ndump p1\npass 10\ndump p11\npass 10\ndump p21\nkey 8\npass 1\n" +
                    "dump stop\npass 10\ndump held\nkey 4\npass 1\ndump r1\npass 10\ndump r11\nkey 6\npass 1\n" +
                    "dump rstop\npass 10\ndump rheld\n"),
            0);
  const auto y = [&](const char* name) { return run.dump(name)["horizonY"].get<int>(); };
  EXPECT_LT(y("p1"), y("p11"));
  EXPECT_LT(y("p11"), y("p21"));
  EXPECT_EQ(y("p21") - y("p11"), y("p11") - y("p1")) << "at one rate";
  EXPECT_EQ(y("held"), y("stop"));
  const auto roll = [&](const char* name) { return run.dump(name)["rollAngle"].get<double>(); };
  EXPECT_LT(roll("r1"), roll("r11"));
  EXPECT_NEAR(roll("rheld"), roll("rstop"), 1e-6);
  // Two presses, twice as fast.
  EXPECT_TRUE(ManualText().says("Two presses of 2 raise it twice as fast."));
  PilotRun twice;
  ASSERT_EQ(twice.run(airborne() + "key 2\npass 1\nkey 2\npass 1\ndump p1\npass 10\ndump p11\n"), 0);
  EXPECT_EQ(twice.dump("p11")["horizonY"].get<int>() - twice.dump("p1")["horizonY"].get<int>(),
            2 * (y("p21") - y("p11")));
}

// The stick's travel either way from the centre: further presses do nothing.
TEST(ManualFlying, TheStickTravelsAsFarAsTheManualSays) {
  const ManualText manual;
  const auto travel =
      manual.figures(R"(It travels (\d+) presses fore and (\d+) aft of the centre, and (\d+) to either side)");
  struct Case {
    const char* key;
    int presses;
    const char* field;
    int centre, sign;
    const char* rate;
  };
  const Case cases[] = {{"8", static_cast<int>(travel[0]), "stickY", 188, -1, "pitchRate"},
                        {"2", static_cast<int>(travel[1]), "stickY", 188, 1, "pitchRate"},
                        {"4", static_cast<int>(travel[2]), "stickX", 161, -1, "rollRate"},
                        {"6", static_cast<int>(travel[2]), "stickX", 161, 1, "rollRate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key);
    PilotRun run;
    ASSERT_EQ(run.run(airborne() + "key " + c.key + " " + std::to_string(c.presses) + "\npass 1\ndump end\nkey " +
                      c.key + " 3\npass 1\ndump beyond\n"),
              0);
    EXPECT_EQ(run.dump("end")[c.field], c.centre + c.sign * c.presses);
    EXPECT_EQ(run.dump("beyond")[c.field], run.dump("end")[c.field]);
    EXPECT_EQ(run.dump("beyond")[c.rate], run.dump("end")[c.rate]);
  }
}

// The pitch rate of one press at the manual's example levels, measured over
// 30 passes of steady pitch.
TEST(ManualFlying, TheSkillLevelSetsThePitchRate) {
  const ManualText manual;
  const std::string pitch = manual.chapter(8);
  const std::regex example(R"(at level (\d) (?:that is )?(\w+) rows? (?:a pass|in (\w+) passes))", std::regex::icase);
  int examples = 0;
  for (auto it = std::sregex_iterator(pitch.begin(), pitch.end(), example); it != std::sregex_iterator(); ++it) {
    ++examples;
    const std::string level = (*it)[1];
    const int rows = static_cast<int>(ManualText::number((*it)[2]));
    const int passes = (*it)[3].matched ? static_cast<int>(ManualText::number((*it)[3])) : 1;
    SCOPED_TRACE("level " + level);
    PilotRun run;
    ASSERT_EQ(run.run(airborne(level) + "key 2\npass 5\ndump a\npass 30\ndump b\n"), 0);
    const int moved = run.dump("b")["horizonY"].get<int>() - run.dump("a")["horizonY"].get<int>();
    EXPECT_EQ(moved * passes, 30 * rows);
    // The rule behind the examples: a row every 10 - level ticks, six a pass.
    EXPECT_EQ(moved, 30 * 6 / (10 - std::stoi(level)));
  }
  EXPECT_EQ(examples, 3);
  EXPECT_TRUE(
      manual.says("One press of the stick moves the nose by one row of the screen every 10 - level ticks, "
                  "and a pass has six ticks."));
}

// One press of 4 rolls level / 1000 of a radian a tick.
TEST(ManualFlying, TheSkillLevelSetsTheRollRate) {
  const double per = ManualText().figure(R"(rolls the aircraft by level / (\d+) of a radian every tick)");
  for (const int level : {1, 9}) {
    SCOPED_TRACE(level);
    PilotRun run;
    ASSERT_EQ(run.run(airborne(std::to_string(level)) + "key 4\npass 1\ndump a\npass 10\ndump b\n"), 0);
    const double rolled = run.dump("b")["rollAngle"].get<double>() - run.dump("a")["rollAngle"].get<double>();
    EXPECT_NEAR(rolled, level / per * 6 * 10, 1e-4);
  }
}

// The ASI's marks read as the manual says: its needle at 20, 40, 60 and 80
// points at the marks 2, 4, 6 and 8 of the dial, clockwise from the top.
TEST(ManualFlying, TheAirspeedDialReadsAsTheManualSays) {
  const ManualText manual;
  ASSERT_TRUE(manual.says("0 to 100 clockwise from the top; the marks 2 4 6 8 are 20 40 60 80."));
  // The labels of the dial, as the cockpit picture places them: "dial-label
  // 20 20 RADIUS COLOUR DEGREES TEXT", degrees clockwise from straight up.
  std::map<int, double> labelDegrees;
  std::istringstream picture(
      test::readWhole(std::filesystem::path(VORANEX_SOURCE_DIR) / "data" / "pictures" / "cockpit.txt"));
  for (std::string line; std::getline(picture, line);) {
    std::smatch label;
    if (std::regex_match(line, label, std::regex(R"(dial-label 20 20 \d+ \d+ (\d+) (\d))")))
      labelDegrees[std::stoi(label[2])] = std::stod(label[1]);
  }
  const int perStep = manual.whole(R"(Each step of throttle is worth (\d+) on the airspeed)");
  double previous = 0;
  for (const int mark : {2, 4, 6, 8}) {
    SCOPED_TRACE(mark);
    ASSERT_TRUE(labelDegrees.count(mark));
    const int speed = mark * 10;
    PilotRun run;
    ASSERT_EQ(run.run(airborne() + "key 3 " + std::to_string(leastThrottle() - speed / perStep) + "\npass 6\n" +
                      "dump level\nshot level\n"),
              0);
    ASSERT_EQ(run.dump("level")["airspeed"], speed);
    // The needle: the grey pixels inside the black face, the tip the one
    // farthest from the pivot (rows are 5/6 as tall as columns are wide).
    const DisplayMemory m = test::shotMemory(run, "level");
    double tipDistance = 0, tipDegrees = 0;
    for (int y = 0; y <= 39; ++y) {
      for (int x = 0; x <= 39; ++x) {
        const double dx = x - 20, dy = (y - 20) * 6.0 / 5.0;
        const double distance = std::hypot(dx, dy);
        if (pixelAt(m, x, y) != 3 || distance > 17 || distance <= tipDistance) continue;
        tipDistance = distance;
        tipDegrees = std::fmod(std::atan2(dx, -dy) * 180 / M_PI + 360, 360);
      }
    }
    EXPECT_GT(tipDistance, 10) << "a needle";
    // The mark the needle points at: the label nearest its tip.
    int nearest = 0;
    for (const auto& [digit, degrees] : labelDegrees)
      if (nearest == 0 || std::abs(degrees - tipDegrees) < std::abs(labelDegrees[nearest] - tipDegrees))
        nearest = digit;
    EXPECT_EQ(nearest, mark) << "the needle at " << tipDegrees << " degrees";
    EXPECT_NEAR(tipDegrees, labelDegrees[mark], 20);
    EXPECT_GT(tipDegrees, previous) << "clockwise";
    previous = tipDegrees;
  }
}

// A long climb: the altimeter's digit moves to 1 when the long needle has
// made ten turns, the short needle one.
TEST(ManualFlying, TheAltimeterCountsTurnsAsTheManualSays) {
  const ManualText manual;
  ASSERT_TRUE(
      manual.says("Ten turns of the long needle turn the short needle once; each turn of the short needle "
                  "moves the digit by one."));
  std::string script = airborne() + "pass 1\nkey 2\npass 20\nkey 8\npass 1\n";
  constexpr int kSamples = 115, kPassesEach = 20;  // 10 altimeter steps a sample
  for (int i = 0; i < kSamples; ++i)
    script += "pass " + std::to_string(kPassesEach) + "\ndump s" + std::to_string(i) + "\n";
  PilotRun run;
  ASSERT_EQ(run.run(script), 0);
  int longTurns = 0, shortTurns = 0, lastFine = 0, lastCoarse = 0, turnsAtTheDigit = -1;
  for (int i = 0; i < kSamples; ++i) {
    const auto d = run.dump("s" + std::to_string(i));
    const int fine = d["altFineIndex"], coarse = d["altCoarseIndex"], digit = d["altTenThousands"];
    ASSERT_EQ(d["crashReason"], 0);
    if (i > 0 && fine < lastFine) ++longTurns;
    if (i > 0 && coarse < lastCoarse) ++shortTurns;
    if (digit == 1 && turnsAtTheDigit < 0) {
      turnsAtTheDigit = longTurns;
      EXPECT_EQ(shortTurns, 1);
    }
    lastFine = fine;
    lastCoarse = coarse;
  }
  EXPECT_EQ(turnsAtTheDigit, 10);
}

// The readouts along the canopy bow and the heading's, as a flight shows
// them: the rounds and the sidewinders at the start, the flying time after
// three minutes, and the heading running down banked left (through 360) and
// up banked right.
TEST(ManualFlying, TheReadoutsShowWhatTheManualSays) {
  const ManualText manual;
  const int rounds = manual.whole(R"(GUN rounds left in the gun, four digits \((\d+) at the start\))");
  const int rails = manual.whole(R"(the right wing rail \((\d+) each at the start\))");
  const auto headings = manual.figures(R"(three digits above it, (\d+) to (\d+))");
  PilotRun left, right;
  ASSERT_EQ(left.run(airborne() + "pass 1\nshot start\n" + test::minutes(3) +
                     "shot later\nkey 4\npass 6\nkey 6\npass 6\nshot turning\ndump turning\npass 10\nshot turned\n" +
                     "dump turned\n"),
            0);
  ASSERT_EQ(right.run(airborne() + "pass 1\nkey 6\npass 6\nkey 4\npass 16\nshot turned\ndump turned\n"), 0);
  const DisplayMemory start = test::shotMemory(left, "start");
  EXPECT_EQ(test::readout(start, 102, 6, 4), std::to_string(rounds));
  EXPECT_EQ(test::readout(start, 253, 6, 1), std::to_string(rails)) << "Z, the left rail";
  EXPECT_EQ(test::readout(start, 262, 6, 1), std::to_string(rails)) << "X, the right rail";
  EXPECT_EQ(std::stoi(test::readout(start, 197, 168, 3)), headings[0]);
  const DisplayMemory later = test::shotMemory(left, "later");
  EXPECT_EQ(test::readout(later, 152, 6, 1) + ":" + test::readout(later, 171, 6, 2), "0:03") << "hours : minutes";
  // Banked left the heading runs down: from 000 round to 360 and on down.
  const auto shown = [](const PilotRun& run, const char* shot) {
    return test::readout(test::shotMemory(run, shot), 197, 168, 3);
  };
  EXPECT_EQ(shown(left, "turning"), std::to_string(static_cast<int>(headings[1])));
  EXPECT_LT(std::stoi(shown(left, "turned")), headings[1]);
  EXPECT_EQ(std::stoi(shown(left, "turned")), left.dump("turned")["headingDeg"]);
  EXPECT_GT(std::stoi(shown(right, "turned")), headings[0]);
  EXPECT_LT(std::stoi(shown(right, "turned")), 90) << "a few steps up from north";
}

// The flight begins in the sector the manual names; M magnifies it, N
// reduces, and in combat mode neither does anything.
TEST(ManualFlying, MagnifyShowsTheSectorTheFlightBeginsIn) {
  const std::string first = ManualText().text(R"(The flight begins in the south-west sector, ([NS][WCE]))");
  PilotRun run;
  ASSERT_EQ(run.run(airborne() + "pass 1\nkey M\npass 1\ndump in\nkey N\npass 1\ndump out\nkey C\npass 1\nkey M\n" +
                    "pass 1\ndump combat\n"),
            0);
  EXPECT_EQ(run.dump("in")["mapSector"], first);
  EXPECT_EQ(run.dump("in")["mapZoom"], 2);
  EXPECT_EQ(run.dump("out")["mapZoom"], 1);
  EXPECT_EQ(run.dump("combat")["mapZoom"], 1);
}

// Combat mode: the enemy within its passes, the gun's rounds a burst, and
// the sidewinders' lock lighting the lamp, then a kill from the left rail.
TEST(ManualFlying, TheEnemyComesTheGunFiresAndALockedSidewinderKills) {
  const ManualText manual;
  const int within = manual.whole(R"(within (\d+) passes an enemy fighter comes into the sky)");
  const int perBurst = manual.whole(R"((\d+) rounds off the GUN counter)");
  const auto load =
      manual.figures(R"(rounds left in the gun, four digits \((\d+) at the start\).*\((\d+) each at the start\))");
  // At skill 9 the nose held one pitch step down keeps the enemy near the
  // horizon, where it passes through the aiming circle.
  PilotRun run;
  ASSERT_EQ(
      run.run(airborne("9") + "pass 2\nkey 8\nkey 2\nkey C\npass 1\ndump on\npass " + std::to_string(within - 1) +
              "\ndump sky\nkey SPACE\npass 1\ndump burst\nkey S\npass 10\ndump locked\nshot locked\nkey Z\npass 1\n" +
              "dump killed\nshot killed\n"),
      0);
  EXPECT_EQ(run.dump("on")["enemyHidden"], 1);
  EXPECT_EQ(run.dump("sky")["enemyHidden"], 0) << "within " << within << " passes";
  EXPECT_EQ(load[0], 1000);
  EXPECT_EQ(run.dump("sky")["gunRounds"], 1000);
  EXPECT_EQ(run.dump("burst")["gunRounds"], 1000 - perBurst);
  EXPECT_EQ(run.dump("sky")["leftSidewinders"], load[1]);
  ASSERT_EQ(run.dump("locked")["targetLocked"], 1) << "the script's enemy was meant to lock";
  EXPECT_EQ(pixelAt(test::shotMemory(run, "locked"), 271, 189), 2) << "the LOCK lamp lights magenta";
  EXPECT_EQ(run.dump("killed")["killCount"], 1);
  EXPECT_EQ(run.dump("killed")["leftSidewinders"], load[1] - 1);
  EXPECT_EQ(run.dump("killed")["enemyHidden"], 1) << "the sky is clear";
  EXPECT_EQ(pixelAt(test::shotMemory(run, "killed"), 271, 189), 0) << "the lamp goes dark";
}

// The enemy's time at two levels: the canopy goes in the last pass of it.
TEST(ManualFlying, TheSkillLevelSetsTheEnemysTime) {
  const int perLevel = ManualText().whole(R"(The combat clock runs \(10 - level\) x (\d+) passes)");
  for (const int level : {9, 8}) {
    SCOPED_TRACE(level);
    const int passes = (10 - level) * perLevel;
    PilotRun run;
    ASSERT_EQ(run.run(airborne(std::to_string(level)) + "pass 2\nkey C\npass " + std::to_string(passes - 1) +
                      "\ndump last\nprompt\ndump defeat\nshot defeat\n"),
              0);
    EXPECT_EQ(run.dump("last")["crashReason"], 0);
    EXPECT_EQ(run.dump("last")["passes"], 2 + passes - 1) << "still flying after all but the last pass";
    EXPECT_EQ(run.dump("defeat")["passes"], run.dump("last")["passes"]) << "the last pass did not end";
    EXPECT_EQ(run.shotText("defeat")[15], "Would you like to play again (Y or N)?");
  }
}

// Past 100 kills in all the pilot becomes CAPTAIN; at 100 still AIRMAN.
TEST(ManualFlying, KillsPastTheManualsFigureEarnTheRank) {
  const int past = ManualText().whole(R"(past (\d+) kills in all \((\d+) or more\))");
  for (const int before : {past - 1, past}) {
    SCOPED_TRACE(before);
    PilotRun run(before);
    ASSERT_EQ(run.run(airborne("9") + "pass 2\nkey 8\nkey 2\nkey C\npass 50\nkey S\npass 10\nkey Z\npass 1\n" +
                      "dump killed\nkey Q\nprompt\nline n\n"),
              0);
    ASSERT_EQ(run.dump("killed")["killCount"], 1);
    EXPECT_EQ(run.lines("PLAYER.DAT").at(2), before + 1 > past ? "CAPTAIN" : "AIRMAN");
  }
}

}  // namespace
}  // namespace vx
