// The screens before the cockpit, as a player sees them in a scripted run.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scripted_run.h"

namespace vx::test {
namespace {

const std::string kStars = "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *";
// The width is 3 + 73 + 3 = 79 characters, one short of the 80 columns of the text screen.
const std::string kFrame = "* *" + std::string(73, ' ') + "* *";

TEST(TextScreens, TheNoticeAndTheStartQuestion) {
  ScriptedRun run;
  ASSERT_EQ(run.run("prompt\nshot notice\ndump notice\n"), 0);
  const auto screen = run.shotText("notice");
  // Stops the test before the rows up to 23 are indexed.
  ASSERT_GE(screen.size(), 24u);
  EXPECT_EQ(screen[0], kStars);
  EXPECT_EQ(screen[1], kStars);
  EXPECT_EQ(screen[2], kFrame);
  EXPECT_EQ(screen[3], "* *                 VORANEX JET FLIGHT SIMULATOR VERSION 2.0                * *");
  EXPECT_EQ(screen[4], kFrame);
  for (int row = 5; row < 11; ++row) EXPECT_EQ(screen[static_cast<std::size_t>(row)], "") << row;
  EXPECT_EQ(screen[11], "* *     programs that are now being developed.                              * *");
  EXPECT_EQ(screen[13], "* *     Send $10.00 and registration form to:                               * *");
  // These four rows are checked by shape only: the frame, blanks up to column 39, text from column
  // 40 and the closing frame at columns 76 to 78.
  for (int row = 15; row < 19; ++row) {
    const std::string& line = screen[static_cast<std::size_t>(row)];
    EXPECT_EQ(line.size(), 79u) << row;
    EXPECT_EQ(line.substr(0, 40), "* *" + std::string(37, ' ')) << row;
    EXPECT_NE(line[40], ' ') << row;
    EXPECT_EQ(line.substr(76), "* *") << row;
  }
  EXPECT_EQ(screen[19], kFrame);
  EXPECT_EQ(screen[20], kStars);
  EXPECT_EQ(screen[21], kStars);
  EXPECT_EQ(screen[22], "");
  EXPECT_EQ(screen[23], "Press <P> to print registration, <I> for instructions, <ENTER> to play.");
  EXPECT_EQ(run.dump("notice").value("mode", ""), "text");
}

TEST(TextScreens, PPrintsTheFormAndGoesOnWithoutTheInstructions) {
  // Either case of the letter will do, and blanks around it are ignored.
  for (const char* answer : {"P", "p", "  p  "}) {
    ScriptedRun run;
    ASSERT_EQ(run.run(std::string("line ") + answer + "\nprompt\nshot next\n"), 0);
    const auto form = run.lines("printer.txt");
    ASSERT_EQ(form.size(), 25u) << answer;
    // The form is one column narrower than the notice on the screen. The line for the name, for
    // example, is 19 characters of frame and label, 50 underscores, 6 blanks and 3 of frame: 78.
    for (const auto& line : form) EXPECT_EQ(line.size(), 78u) << line;
    EXPECT_EQ(form[1], std::string(23, ' ') + "VORANEX REGISTRATION FORM" + std::string(30, ' '));
    EXPECT_EQ(form[3], "* *     YOUR NAME: " + std::string(50, '_') + std::string(6, ' ') + "* *");
    EXPECT_EQ(form[5], "* *     ADDRESS: " + std::string(52, '_') + std::string(6, ' ') + "* *");
    EXPECT_EQ(form[7], "* *     " + std::string(61, '_') + std::string(6, ' ') + "* *");
    EXPECT_EQ(form[10], "* *     Please make suggestions of any enhancements that you would         * *");
    EXPECT_EQ(form[19], "* *     Send this registration form to:                                    * *");
    EXPECT_EQ(form[20].substr(0, 44), "* *" + std::string(41, ' '));
    EXPECT_EQ(form[24], "* *" + std::string(72, ' ') + "* *");
    // The next prompt is the name question of the graphics screen, not the instructions.
    EXPECT_EQ(run.shotText("next")[9], "         Enter your name:");
  }
}

TEST(TextScreens, IShowsOnlyTheInstructions) {
  ScriptedRun run;
  ASSERT_EQ(run.run("line I\nprompt\nshot help\n"), 0);
  // Together with the test for P this shows that the two answers exclude each other: one prints
  // and skips the instructions, the other shows them and prints nothing.
  EXPECT_FALSE(run.exists("printer.txt"));
  const auto screen = run.shotText("help");
  EXPECT_EQ(screen[0], "");
  EXPECT_EQ(screen[1], "        KEYBOARD INSTRUCTIONS FOR FLYING THE VORANEX SIMULATOR");
  EXPECT_EQ(screen[3], "        NUM LOCK must be on.");
  EXPECT_EQ(screen[7], "                 <4> = Turn Left        <6> = Turn Right");
  EXPECT_EQ(screen[19], "        See VORANEX.DOC for more instructions.");
  EXPECT_EQ(screen[21], "        Press <ENTER> to start the simulation.");
}

TEST(TextScreens, TheSkillQuestionAsksAgainUntilOneToNine) {
  struct Case {
    std::string replies;  // line commands for the skill screen
    int skill;
    float sensitivity;
  };
  // The skill is the whole part of the reply, but the sensitivity is the full reply divided by
  // 1000: 2.5 gives skill 2 and 0.0025. Text after a number is ignored, so 3xyz counts as 3. The
  // replies 0, 10, an empty line, abc and 1e300 each bring the question again, and the next line
  // answers it.
  const Case cases[] = {
      {"line 9\n", 9, 0.009f},
      {"line 1\n", 1, 0.001f},
      {"line 0\nline 10\nline\nline abc\nline 7\n", 7, 0.007f},
      {"line 2.5\n", 2, 0.0025f},
      {"line  3xyz\n", 3, 0.003f},
      // Divided in single precision: 1.003f / 1000 (in double it would be 0.00100299995).
      {"line 1.003\n", 1, 0.00100300007f},
      {"line 1e300\nline 4\n", 4, 0.004f},
  };
  for (const auto& c : cases) {
    ScriptedRun run;
    ASSERT_EQ(run.run("line\nline Ace\n" + c.replies + "prompt\ndump asked\n"), 0) << c.replies;
    const auto state = run.dump("asked");
    EXPECT_EQ(state["skillLevel"], c.skill) << c.replies;
    // The comparison is exact, so the value must be read back as a float; a tolerance would hide
    // the difference between single and double precision in the 1.003 case.
    EXPECT_EQ(state["rollSensitivity"].get<float>(), c.sensitivity) << c.replies;
  }
}

TEST(TextScreens, OnlyYOrLowerYSwitchesTheSoundOn) {
  // The reply is compared whole once the blanks around it are dropped: " y " switches the sound
  // on, but "yes" does not, although it begins with the same letter.
  const std::pair<const char*, int> cases[] = {{"Y", 1}, {"y", 1}, {"yes", 0}, {"n", 0}, {"", 0}, {" y ", 1}};
  for (const auto& [reply, on] : cases) {
    ScriptedRun run;
    ASSERT_EQ(run.run(std::string("line\nline Ace\nline 5\nline ") + reply + "\nwait 1\ndump greeted\n"), 0);
    EXPECT_EQ(run.dump("greeted")["soundOn"], on) << reply;
  }
}

TEST(TextScreens, TheGreetingPutsItsPiecesByTheRowRule) {
  ScriptedRun run;
  ASSERT_EQ(run.run(startFirstFlight("Maverick") + "wait 5\nshot hello\ndump hello\n"), 0);
  const auto screen = run.shotText("hello");
  EXPECT_EQ(screen[9], "           HELLO AIRMAN Maverick");
  EXPECT_EQ(screen[11], "         YOUR F-18 IS WAITING...");
  EXPECT_EQ(screen[13], "              GOOD LUCK!!!");
  EXPECT_EQ(run.dump("hello").value("mode", ""), "graphics");

  ScriptedRun longName;
  // Eleven blanks and "HELLO AIRMAN " fill 24 of the 40 columns. Maverick ends at 32 and fits, but
  // this name has 29 characters and would end at 53, so it moves whole to the start of the next
  // row.
  ASSERT_EQ(longName.run(startFirstFlight("A VERY LONG PILOT NAME INDEED") + "wait 5\nshot hello\n"), 0);
  const auto wrapped = longName.shotText("hello");
  EXPECT_EQ(wrapped[9], "           HELLO AIRMAN");
  EXPECT_EQ(wrapped[10], "A VERY LONG PILOT NAME INDEED");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST(TextScreens, APrinterThatCannotPrintIsToldAndTheGameGoesOn) {
  ScriptedRun run;
  // A folder in the way makes the printing fail for root as well, which a file without write
  // permission would not.
  std::filesystem::create_directories(run.directory() / "printer.txt");  // no file can stand there
  ASSERT_EQ(run.run("line P\nprompt\nshot next\n"), 0);
  EXPECT_EQ(run.shotText("next")[9], "         Enter your name:");  // on to the name question
}

TEST(TextScreens, APrinterProblemShowsBelowTheStartQuestion) {
  ScriptedRun run;
  std::filesystem::create_directories(run.directory() / "printer.txt");
  // The shot is taken during the wait, while the start question is still on the screen. Going on
  // to the next prompt, as the test above does, would show the name question instead.
  ASSERT_EQ(run.run("line P\nwait 1\nshot told\n"), 0);
  bool told = false;
  // Searching backwards from position 0 can only match at the start of the row, so this asks
  // whether the row begins with the text. The row number is left open, and one match is enough.
  for (const auto& line : run.shotText("told")) told = told || line.rfind("The form was not printed: ", 0) == 0;
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace vx::test
