// The end of a flight: the crash report and the debriefing.
#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/platform.h"
#include "shell/debriefing.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_run.h"

namespace vx::test {
namespace {

TEST(Debriefing, QuitAtOnceAfterTheLaunchReportsNoKillsAndRewritesTheRecord) {
  ScriptedRun run;
  // The kills are planted as "0" without the leading blank. The " 0" found at the end can
  // therefore only come from the write at the debriefing, even though the count is the same.
  run.writeFile("PLAYER.DAT", " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n");
  ASSERT_EQ(run.run(startFlight() + launch() + "pass 1\nkey Q\nprompt\nshot debriefed\n"), 0);
  const auto screen = run.shotText("debriefed");
  EXPECT_EQ(screen[9], "         Good Job AIRMAN Maverick");
  EXPECT_EQ(screen[11], "    You shot down 0 enemy aircraft.");
  EXPECT_EQ(screen[13], "    Your record to date is 0");
  EXPECT_EQ(screen[15], "Would you like to play again (Y or N)?");
  EXPECT_EQ(run.file("PLAYER.DAT"), " 1 \r\nMaverick\r\nAIRMAN\r\n 0\r\n");  // " 0" once debriefed
}

TEST(Debriefing, ALongNameMovesToTheNextRowAlone) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nCOMMANDER OF THE NIGHT SKY\r\nCAPTAIN\r\n 120\r\n");
  // The row has 40 columns. Nine blanks and "Good Job CAPTAIN " take 26, and the name needs 26
  // more, so it moves whole to the start of row 10. The lines after it move down too: the record
  // stands on row 14 instead of 13.
  ASSERT_EQ(run.run(startFlight() + launch() + "pass 1\nkey q\nprompt\nshot debriefed\n"), 0);
  const auto screen = run.shotText("debriefed");
  EXPECT_EQ(screen[0], "");  // a captain sees no promotion
  EXPECT_EQ(screen[9], "         Good Job CAPTAIN");
  EXPECT_EQ(screen[10], "COMMANDER OF THE NIGHT SKY");
  EXPECT_EQ(screen[14], "    Your record to date is 120");
}

class CrashReportTest : public GameTest {
 protected:
  // The base gets the shared temporary folder itself, so this fixture must not clear or remove it,
  // unlike the one for the pilot record, which makes a folder of its own.
  CrashReportTest() : GameTest(std::filesystem::temp_directory_path()) {}
};

TEST_F(CrashReportTest, NamesEveryCause) {
  // The index is the cause number, so the empty first entry keeps the texts in step with causes 1
  // to 6. Cause 0, no crash, must give an empty text, not a null pointer.
  const char* texts[] = {"",
                         "YOU OVER-REVVED THE JET ENGINES",
                         "THE ENGINES EXPLODED FROM HEAT",
                         "YOU RAN OUT OF FUEL",
                         "YOUR DESCENT RATE WAS TOO FAST",
                         "YOU HAD YOUR LANDING GEAR UP",
                         "YOUR WINGTIPS HIT THE GROUND"};
  for (int reason = 1; reason <= 6; ++reason) EXPECT_STREQ(crashCauseText(reason), texts[reason]);
  EXPECT_STREQ(crashCauseText(0), "");
}

TEST(CrashReport, ShowsCrashForFiveSecondsThenTheReasonAndKeysTypedMeanwhileAreLost) {
  // 54 presses of 9 from idle overheat the engines on the deck: cause 2.
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 3\r\n");
  // The keys xyz are typed while CRASH is still showing. Had they been kept, they would be waiting
  // when the reason screen asks for ENTER.
  ASSERT_EQ(run.run(startFlight("5", "y") + "key 9 54\nwait 1\nshot crash\nkeys xyz\nprompt\nshot reason\n"), 0);
  const auto crash = run.shotText("crash");
  EXPECT_EQ(crash[9].substr(17, 5), "CRASH");  // over the cockpit, which reads as no text
  const auto reason = run.shotText("reason");
  EXPECT_EQ(reason[9], "");
  EXPECT_EQ(reason[10], "THE REASON YOU CRASHED IS BECAUSE...");
  EXPECT_EQ(reason[12], "THE ENGINES EXPLODED FROM HEAT");
  EXPECT_EQ(reason[15], "PRESS ENTER TO CONTINUE...");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Pins the launch limit from both sides: 40 presses of 9 are too few and 41 are enough. The
// position falls by one a press from 305, so 40 presses leave 265. The failed launch is no crash,
// so the cause stays 0 and the question to play again follows.
TEST(Debriefing, ALaunchWithTooLittleThrottleEndsInTheDebriefing) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n");
  ASSERT_EQ(run.run(startFlight() + "key 9 40\nkey L\nprompt\nshot after\ndump after\n"), 0);
  EXPECT_EQ(run.shotText("after")[15], "Would you like to play again (Y or N)?");
  EXPECT_EQ(run.dump("after")["throttlePos"], 265);
  EXPECT_EQ(run.dump("after")["crashReason"], 0);
  ScriptedRun good;
  good.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n");
  ASSERT_EQ(good.run(startFlight() + "key 9 41\nkey L\npass 1\ndump flying\n"), 0);
  EXPECT_EQ(good.dump("flying")["airspeed"], 81);
  EXPECT_EQ(good.dump("flying")["passes"], 1);
}

TEST(Debriefing, TheTanksRunDryOnTheTwentySecondMinuteChange) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n");
  // One closing key after the launch, so that the minute changes cool the engines
  // instead of overheating them; the first reading of the clock is still minute 0.
  std::string script = startFlight() + launch() + "key 3\npass 100\n";
  // The minutes are advanced one at a time, with passes in between, so that the flight loop reads
  // the clock in each of them. After 21 changes the aircraft must still fly, with 2 tens and 1
  // unit elapsed; the single advance after the dump is the 22nd.
  for (int change = 1; change <= 21; ++change) script += "advance 60\npass 100\n";
  script += "dump dry\nadvance 60\nprompt\nshot reason\n";
  ASSERT_EQ(run.run(script, "12:00:00"), 0);
  EXPECT_EQ(run.dump("dry")["fuelIndex"], 23);
  EXPECT_EQ(run.dump("dry")["elapsedMinTens"], 2);
  EXPECT_EQ(run.dump("dry")["elapsedMinUnits"], 1);
  const auto screen = run.shotText("reason");
  EXPECT_EQ(screen[10], "THE REASON YOU CRASHED IS BECAUSE...");
  EXPECT_EQ(screen[12], "YOU RAN OUT OF FUEL");
}

TEST(Debriefing, ARecordThatIsAFolderIsToldOnceAndThePilotIsAskedOnce) {
  ScriptedRun run;
  std::filesystem::create_directories(run.directory() / "PLAYER.DAT");  // no file can stand there
  // The second flight starts with startFlight, which answers no name question. If the name were
  // asked again, the replies would go to the wrong questions and the last shot would not show Ace.
  const std::string second = "line y\n" + startFlight() + launch() + "pass 1\nkey Q\nprompt\nshot again\nline n\n";
  ASSERT_EQ(run.run("line\nprompt\nshot asked\nline Ace\nline 5\nline n\n" + launch() +
                    "pass 1\nkey Q\nprompt\nshot debriefed\n" + second),
            0);
  // The message wraps over several rows, so the rows are joined with blanks before the search for
  // the whole sentence.
  std::string asked;
  for (const auto& line : run.shotText("asked")) asked += line + " ";
  EXPECT_NE(asked.find("PLAYER.DAT is a folder, not a file."), std::string::npos) << asked;
  for (const char* shot : {"debriefed", "again"}) {
    const auto screen = run.shotText(shot);
    EXPECT_EQ(screen[15], "Would you like to play again (Y or N)?") << shot;
    EXPECT_NE(screen[9].find("Good Job AIRMAN Ace"), std::string::npos) << shot;
  }
  // Shows that the folder still stands and that no file was left inside it; is_empty throws when
  // the path is gone.
  EXPECT_TRUE(std::filesystem::is_empty(run.directory() / "PLAYER.DAT"));
}

}  // namespace
}  // namespace vx::test
