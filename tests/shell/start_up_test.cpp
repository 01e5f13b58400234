// The sequence of a flight, run whole from scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/scripted_run.h"

namespace vx::test {
namespace {

TEST(StartUp, AFirstRunAsksTheNameAndLeavesAFourLineRecord) {
  ScriptedRun run;
  ASSERT_EQ(run.run(startFirstFlight("Maverick") + "wait 1\n"), 0);
  EXPECT_EQ(run.file("PLAYER.DAT"), " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n");
}

// A picture that cannot be read stops the program: the title at once, the
// cockpit after the greeting (the record stays as the start-up left it).
TEST(StartUp, AnUnreadablePictureStopsTheProgramWithItsName) {
  struct Case {
    const char* picture;
    std::string script;
    bool recordWritten;
  };
  const Case cases[] = {
      {"INTRO.", "wait 1\ndump title\n", false},
      {"COCKPIT.", startFirstFlight("Maverick") + "wait 2000\ndump deck\n", true},
  };
  for (const auto& c : cases) {
    ScriptedRun run;
    run.writeFile(c.picture, "not a picture");
    ::testing::internal::CaptureStderr();
    const int status = run.run(c.script);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.picture;
    EXPECT_NE(said.find((run.directory() / c.picture).string()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(run.exists("title.json") || run.exists("deck.json")) << c.picture;
    EXPECT_EQ(run.exists("PLAYER.DAT"), c.recordWritten) << c.picture;
  }
}

TEST(StartUp, AnEmptyNameIsStoredAsAnEmptyLine) {
  ScriptedRun run;
  ASSERT_EQ(run.run("line\nline\nline 5\nline n\nwait 1\n"), 0);
  EXPECT_EQ(run.file("PLAYER.DAT"), " 1 \r\n\r\nAIRMAN\r\n0\r\n");
}

TEST(StartUp, TheTitleStandsTwoSecondsAndTheNoticeFiveBeforeTheQuestion) {
  ScriptedRun run;
  ASSERT_EQ(run.run("wait 1\ndump title\nprompt\ndump asked\n", "10:00:00"), 0);
  EXPECT_EQ(run.dump("title")["clock"], "10:00:02.000");
  EXPECT_EQ(run.dump("title")["mode"], "graphics");
  // The notice's wait counts five changes of the seconds from 10:00:02.
  EXPECT_EQ(run.dump("asked")["clock"].get<std::string>().substr(0, 8), "10:00:07");
  EXPECT_EQ(run.dump("asked")["flights"], 1);
}

TEST(StartUp, KeysTypedDuringTheNoticeAreThrownAway) {
  ScriptedRun run;
  ASSERT_EQ(run.run("keys I\nprompt\nshot asked\n"), 0);
  EXPECT_EQ(run.shotText("asked")[23], "Press <P> to print registration, <I> for instructions, <ENTER> to play.");
}

TEST(StartUp, TheDeckWaitTakesOnlyTheThrottleKeys) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 7\r\n");
  ASSERT_EQ(run.run(startFlight() + "key 9 5\nkey G\nkey C\nkey 4\nkey M\nkey 3\nwait 1\ndump deck\n"), 0);
  const auto deck = run.dump("deck");
  EXPECT_EQ(deck["throttlePos"], 301);  // five up, one down
  EXPECT_EQ(deck["gearUp"], 0);
  EXPECT_EQ(deck["combatMode"], 0);
  EXPECT_EQ(deck["stickX"], 161);
  EXPECT_EQ(deck["mapZoom"], 1);
  EXPECT_EQ(deck["passes"], 0);
  EXPECT_EQ(deck["pilotName"], "ACE");
  EXPECT_EQ(deck["killRecord"], 7);
}

TEST(StartUp, PlayAgainStartsFreshWithoutTheNameQuestion) {
  ScriptedRun run;
  // The quit key needs the main loop; the deck only takes 9, 3 and L: launch first.
  ASSERT_EQ(run.run(startFirstFlight("Goose", "9") + "key 9 3\nwait 1\ndump first\n" + launch() +
                    "pass 2\nkey Q\nprompt\nline y\n" + startFlight("9") + "key 9 3\nwait 1\ndump second\n"),
            0);
  auto first = run.dump("first");
  auto second = run.dump("second");
  EXPECT_EQ(second["flights"], 2);
  // Only the record flag may differ: the first flight found no pilot.
  for (const char* ignored : {"flights", "clock", "lastSecond", "waitCount", "recordFlag"}) {
    first.erase(ignored);
    second.erase(ignored);
  }
  EXPECT_EQ(first, second);  // every variable fresh, the same keys give the same state
}

TEST(StartUp, NOrAnyOtherAnswerEndsTheProgram) {
  // A wait left over when the program ends gives status 3; the dump after it still runs.
  for (const char* answer : {"n", "", "yes", "Yes please"}) {
    ScriptedRun run;
    ASSERT_EQ(run.run(startFirstFlight("Ace") + launch() + "pass 1\nkey Q\nline " + answer + "\nwait 1\ndump after\n"),
              3)
        << answer;
    EXPECT_EQ(run.dump("after")["flights"], 1) << answer;
  }
  ScriptedRun again;
  ASSERT_EQ(again.run(startFirstFlight("Ace") + launch() + "pass 1\nkey Q\nline y\nwait 1\ndump after\n"), 0);
  EXPECT_EQ(again.dump("after")["flights"], 2);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST(StartUp, ASecondRunGreetsByRankAndNameWithoutAsking) {
  ScriptedRun run;
  ASSERT_EQ(run.run(startFirstFlight("Viper") + "wait 1\n"), 0);
  ASSERT_EQ(run.run(startFlight() + "wait 5\nshot hello\n"), 0);
  EXPECT_EQ(run.shotText("hello")[9], "           HELLO AIRMAN Viper");
}

TEST(StartUp, ACommaAtTheNameQuestionAsksAgain) {
  ScriptedRun run;
  ASSERT_EQ(run.run("line\nline Smith, John\nprompt\nshot redo\nline \"Smith, John\"\nline 5\nline n\nwait 1\n"), 0);
  const auto screen = run.shotText("redo");
  EXPECT_EQ(screen[9], "         Enter your name: Smith, John");
  EXPECT_EQ(screen[10], "Redo from start");
  EXPECT_EQ(screen[11], "Enter your name:");
  EXPECT_EQ(run.file("PLAYER.DAT"), " 1 \r\nSmith, John\r\nAIRMAN\r\n0\r\n");
}

}  // namespace
}  // namespace vx::test
