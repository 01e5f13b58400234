// Combat as the player meets it, through whole scripted runs: the scope, the
// enemy's arrival, the keys' conditions, and the kills carried to the
// debriefing and the pilot record.
#include <gtest/gtest.h>

#include <string>

#include "machine/picture_file.h"
#include "tests/support/scripted_run.h"

namespace vx {
namespace {

using test::launch;
using test::ScriptedRun;
using test::startFlight;

// A run directory with the record of a pilot who has flown before.
class PilotRun : public ScriptedRun {
 public:
  PilotRun() { writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 7\r\n"); }
};

// The display memory of a shot's picture file; blank, with a failure, when it cannot be read.
DisplayMemory shotMemory(const ScriptedRun& run, const std::string& shot) {
  DisplayMemory memory{};
  if (const auto fault = decodePicture(run.file(shot + ".bin"), memory)) ADD_FAILURE() << shot << ": " << *fault;
  return memory;
}

// A colour of a shot's picture file.
int shotPixel(const ScriptedRun& run, const std::string& shot, int x, int y) {
  return pixelAt(shotMemory(run, shot), x, y);
}

// At skill 9, one dive step for one pass puts the horizon at row 89, where an
// enemy that keeps near the horizon passes through the lock window.
std::string levelAtRow89() { return "pass 2\nkey 8\nkey 2\n"; }

TEST(CombatRun, KeyCShowsTheScopeAndTheGunsightAndGivesTheMapBack) {
  PilotRun run;
  ASSERT_EQ(run.run(startFlight() + launch() + "pass 2\nshot map\ndump map\nkey C\npass 1\nshot on\ndump on\nkey c\n" +
                    "pass 1\nshot off\ndump off\n"),
            0);
  EXPECT_EQ(run.dump("on")["combatMode"], 1);
  EXPECT_EQ(shotPixel(run, "on", 189, 129), 1) << "the scope's cross";
  EXPECT_EQ(shotPixel(run, "on", 157, 128), 3) << "its outline";
  EXPECT_EQ(shotPixel(run, "on", 160, 90), 2) << "the gunsight";
  EXPECT_EQ(shotPixel(run, "on", 160, 100), 2);
  EXPECT_EQ(run.dump("off")["combatMode"], 0);
  EXPECT_EQ(shotPixel(run, "off", 160, 90), 0);
  EXPECT_EQ(shotPixel(run, "off", 160, 100), 0);
  // The map's window as it was, but for the aircraft's marker, which the
  // next map step draws again.
  const auto marker = [](const nlohmann::json& dump, int x, int y) {
    const int mx = dump["mapMarkX"], my = dump["mapMarkY"];
    return x >= mx && x <= mx + 1 && y >= my && y <= my + 1;
  };
  const auto map = run.dump("map"), off = run.dump("off");
  const DisplayMemory mapShot = shotMemory(run, "map"), offShot = shotMemory(run, "off");
  int differences = 0;
  for (int y = 129; y <= 163; ++y)
    for (int x = 158; x <= 219; ++x)
      if (!marker(map, x, y) && !marker(off, x, y)) differences += pixelAt(mapShot, x, y) != pixelAt(offShot, x, y);
  EXPECT_EQ(differences, 0);
}

TEST(CombatRun, TheEnemyArrivesWhenThePassCountReachesAMultipleOfFifty) {
  PilotRun run;
  std::string script = startFlight() + launch() + "pass 1\nkey C\npass 40\n";
  for (int pass = 0; pass < 15; ++pass) script += "pass 1\ndump p" + std::to_string(pass) + "\n";
  ASSERT_EQ(run.run(script), 0);
  int arrival = -1;
  for (int pass = 0; pass < 15 && arrival < 0; ++pass)
    if (run.dump("p" + std::to_string(pass))["enemyHidden"] == 0) arrival = pass;
  ASSERT_GT(arrival, 0) << "the enemy came within the passes looked at";
  EXPECT_EQ(run.dump("p" + std::to_string(arrival))["frameCount"], 50);
  EXPECT_EQ(run.dump("p" + std::to_string(arrival - 1))["frameCount"], 49);
  EXPECT_EQ(run.dump("p" + std::to_string(arrival))["combatMode"], 1);
  EXPECT_NE(run.dump("p" + std::to_string(arrival))["enemyDrawnX"], 0) << "drawn in the sky in the same pass";

  PilotRun peace;  // outside combat nothing comes
  ASSERT_EQ(peace.run(startFlight() + launch() + "pass 60\ndump later\n"), 0);
  EXPECT_EQ(peace.dump("later")["enemyHidden"], 1);
}

TEST(CombatRun, KeySWantsCombatAndAnEnemyInTheSky) {
  PilotRun run;
  ASSERT_EQ(run.run(startFlight() + launch() +
                    "key S\npass 1\ndump outside\nkey C\nkey S\npass 1\ndump empty\npass 50\nkey S\n" +
                    "pass 1\ndump armed\n"),
            0);
  EXPECT_EQ(run.dump("outside")["missileMode"], 0);
  EXPECT_EQ(run.dump("empty")["missileMode"], 0);
  EXPECT_EQ(run.dump("empty")["enemyHidden"], 1);
  EXPECT_EQ(run.dump("armed")["enemyHidden"], 0);
  EXPECT_EQ(run.dump("armed")["missileMode"], 1);
}

TEST(CombatRun, TheGunTakesTwoRoundsABurstInCombatOnly) {
  PilotRun run;
  ASSERT_EQ(
      run.run(startFlight() + launch() + "key SPACE\npass 1\ndump outside\nkey C\nkey SPACE\npass 1\ndump burst\n" +
              "key SPACE\npass 1\ndump again\npass 50\nkey S\nkey SPACE\npass 1\ndump aiming\n"),
      0);
  EXPECT_EQ(run.dump("outside")["gunRounds"], 1000);
  EXPECT_EQ(run.dump("burst")["gunRounds"], 998);
  EXPECT_EQ(run.dump("again")["gunRounds"], 996);
  EXPECT_EQ(run.dump("aiming")["missileMode"], 1);
  EXPECT_EQ(run.dump("aiming")["gunRounds"], 996) << "no gun in missile mode";
}

// Milliseconds since midnight of a dump's virtual clock, "hh:mm:ss.mmm".
int clockMs(const nlohmann::json& dump) {
  const std::string text = dump["clock"];
  return ((std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2))) * 60 + std::stoi(text.substr(6, 2))) *
             1000 +
         std::stoi(text.substr(9, 3));
}

TEST(CombatRun, EachTracerGroupStandsOneFrame) {
  PilotRun run;
  ASSERT_EQ(run.run(startFlight() + launch() +
                    "key C\npass 1\nshot before\ndump before\nkey SPACE\nwait 1\nshot first\nwait 3\n" +
                    "shot fourth\npass 1\nshot done\ndump after\n"),
            0);
  const auto tracerPixels = [&run](const std::string& shot) {
    const DisplayMemory memory = shotMemory(run, shot);
    int count = 0;
    for (int y = 124; y <= 160; ++y)
      for (int x = 0; x <= 90; ++x) count += pixelAt(memory, x, y) == 2 ? 1 : 0;
    return count;
  };
  const int panel = tracerPixels("before");  // the panel's own colour 2 in that corner
  EXPECT_GT(tracerPixels("first"), panel + 20);
  EXPECT_GT(tracerPixels("fourth"), panel + 20);
  EXPECT_EQ(tracerPixels("done"), panel);
  // One pass end and four frames of 50 ms.
  EXPECT_EQ(clockMs(run.dump("after")) - clockMs(run.dump("before")), 100 + 4 * 50);
}

TEST(CombatRun, AKillReachesTheDebriefingAndThePilotRecordAfterTheDefeat) {
  PilotRun run;
  // Aiming once the enemy is in the sky; Z fires as soon as it is locked.
  // Then no more kills: the enemy wins 3000 combat ticks after the kill.
  const std::string script = startFlight("9") + launch() + levelAtRow89() +
                             "key C\npass 50\nkey S\nkey Z 120\ndump killed\n" + "prompt\nshot defeat\ndump defeat\n";
  ASSERT_EQ(run.run(script), 0);
  ASSERT_EQ(run.dump("killed")["killCount"], 1) << "the script's enemy was meant to be locked and shot down";
  EXPECT_EQ(run.dump("killed")["leftSidewinders"], 3);
  EXPECT_EQ(run.dump("defeat")["combatTimer"], 3000);
  const auto screen = run.shotText("defeat");
  EXPECT_EQ(screen[11], "    You shot down 1 enemy aircraft.");
  EXPECT_EQ(screen[13], "    Your record to date is 8");
  EXPECT_EQ(run.file("PLAYER.DAT"), " 1 \r\nACE\r\nAIRMAN\r\n 8\r\n");
}

}  // namespace
}  // namespace vx
