// The command line: what it asks a run to do, and the one-line refusals with
// exit status 2 that stop the program before anything runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "backends/common/settings_declaration.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Puts a program name in front as argv[0], so that the tests give only the words typed after it.
// The pointers are collected after the insert, since inserting moves the strings and would leave
// earlier pointers dangling. There is no null after the last pointer: the count alone marks the
// end. Both vectors are gone on return, so a result is usable only as far as it holds text of its
// own.
std::variant<CommandLine, CommandLineExit> parse(std::vector<std::string> words) {
  words.insert(words.begin(), "voranex");
  std::vector<const char*> argv;
  for (const auto& word : words) argv.push_back(word.c_str());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Gives each test a folder of its own with a one-command script in it, for the options that must
// name an existing directory or file.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart two runs of the tests at once, the test's name two tests of one
    // run.
    dir = fs::temp_directory_path() / ("voranex-cli-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // What an earlier run with the same process id may have left goes first, so that names
    // expected to be missing are missing.
    fs::remove_all(dir);
    fs::create_directories(dir);
    script = (dir / "script.txt").string();
    // The stream is a temporary: it is closed at the end of the statement, so the script is
    // complete on disk before a test names it.
    std::ofstream(script) << "wait 1\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  std::string script;
};

TEST_F(CommandLineTest, AHeadlessRunTakesItsOptions) {
  const auto parsed = parse({"--headless", "--script", script, "--dir", dir.string(), "--clock", "09:30:05",
                             "--max-passes", "1", "--max-yields", "250", "--data", "none", "--wav", "run.wav"});
  // The refusal's text is read only when the check fails, which is just when the variant holds a
  // CommandLineExit. It has to be an ASSERT: going on after a refusal would make the std::get
  // below throw.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<CommandLineExit>(parsed).text;
  const auto& line = std::get<CommandLine>(parsed);
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.script, script);
  EXPECT_EQ(line.dir, dir);
  EXPECT_EQ(line.data, "none");
  // 09:30:05 is 9 * 60 + 30 = 570 minutes, then 570 * 60 + 5 = 34 205 seconds, so 34 205 000 ms
  // since midnight.
  EXPECT_EQ(line.startClockMs, ((9 * 60 + 30) * 60 + 5) * 1000);
  EXPECT_EQ(line.maxPasses, 1);
  EXPECT_EQ(line.maxYields, 250);
  EXPECT_EQ(line.wav, fs::path("run.wav"));
  // Without --wav the field is unset, not an empty path. The std::get has no check before it: a
  // refusal here would throw and fail the test that way.
  EXPECT_EQ(std::get<CommandLine>(parse({"--headless", "--script", script})).wav, std::nullopt);
}

TEST_F(CommandLineTest, TheWindowTakesItsOptions) {
  // Each row states every flag, so an option that also switched on another one would be caught.
  struct Case {
    std::vector<std::string> words;
    bool fullscreen, integerScale, periodKeyboard;
    std::optional<bool> speakerFilter;  // unset: the setting's
    // These two default to false, so a row names them only where the command line gives --dir or
    // --pace.
    bool dirGiven = false, paceGiven = false;
  };
  // The first row, with no words at all, pins the defaults. The speaker filter is given once as
  // two words and once joined with an equals sign, so both spellings are covered.
  const Case cases[] = {
      {{}, false, false, false, std::nullopt},
      {{"--fullscreen"}, true, false, false, std::nullopt},
      {{"--integer-scale"}, false, true, false, std::nullopt},
      {{"--period-keyboard", "--fullscreen"}, true, false, true, std::nullopt},
      {{"--speaker-filter", "off"}, false, false, false, false},
      {{"--speaker-filter=on", "--pace", "10"}, false, false, false, true, false, true},
      {{"--dir", "."}, false, false, false, std::nullopt, true},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.words);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<CommandLineExit>(parsed).text;
    const auto& line = std::get<CommandLine>(parsed);
    EXPECT_EQ(line.fullscreen, c.fullscreen);
    EXPECT_EQ(line.integerScale, c.integerScale);
    EXPECT_EQ(line.keyboard.periodKeyboard, c.periodKeyboard);
    EXPECT_EQ(line.speakerFilter, c.speakerFilter);
    EXPECT_EQ(line.dirGiven, c.dirGiven);
    EXPECT_EQ(line.paceGiven, c.paceGiven) << "the default pace is not an override";
  }
}

// A whole-number option takes decimal digits and nothing else, in its range;
// anything else is told in one wording that names the option and its range.
TEST_F(CommandLineTest, WholeNumberOptionsTakeDecimalDigitsInTheirRangeAndSayWhatElseTheyGot) {
  // The start of each refusal, without the program's name; a row adds the value as the message
  // should show it.
  const std::string pace = "--pace takes a whole number from 0 to 1000, not ";
  const std::string passes = "--max-passes takes a whole number of 1 or more, not ";
  const std::string yields = "--max-yields takes a whole number of 1 or more, not ";
  struct Case {
    std::string option, value;
    // A plain int in a row becomes the std::int64_t alternative, and a prefix with its value the
    // message, so the kind of outcome also says whether the row is a refusal.
    std::variant<std::int64_t, std::string> outcome;  // the value taken, or the message
  };
  // The rows sit on and around the edges: for --pace, 1000 is taken and 1001 refused. Twenty nines
  // are more than 64 bits hold and must get the ordinary refusal, not wrap round into the range.
  // Leading zeros do not mean octal: 007 is 7. INT64_MAX itself is still a valid --max-passes, as
  // that option has no upper limit of its own.
  const Case cases[] = {
      {"--pace", "abc", pace + "abc"},
      {"--pace", "0x10", pace + "0x10"},  // no other base
      {"--pace", "1e3", pace + "1e3"},
      {"--pace", "-1", pace + "-1"},
      {"--pace", "1001", pace + "1001"},
      // Blanks are shown in quotes, and so is nothing.
      {"--pace", "", pace + "\"\""},
      {"--pace", " 5", pace + "\" 5\""},
      {"--pace", "5 ", pace + "\"5 \""},
      {"--pace", "+5", pace + "+5"},
      {"--pace", "5.0", pace + "5.0"},
      {"--pace", "99999999999999999999", pace + "99999999999999999999"},
      {"--pace", "5", 5},
      {"--pace", "0", 0},
      {"--pace", "1000", 1000},
      {"--pace", "007", 7},
      {"--max-passes", "abc", passes + "abc"},
      {"--max-passes", "0x10", passes + "0x10"},
      {"--max-passes", "1e3", passes + "1e3"},
      {"--max-passes", "0", passes + "0"},
      {"--max-passes", "", passes + "\"\""},
      {"--max-passes", "1", 1},
      {"--max-passes", "9223372036854775807", INT64_MAX},
      {"--max-yields", " 5", yields + "\" 5\""},
      {"--max-yields", "-1", yields + "-1"},
      {"--max-yields", "5", 5},
  };
  for (const Case& c : cases) {
    // The script is given because --headless needs one; without it the rows that expect a value
    // would be refused for another reason.
    const auto parsed = parse({"--headless", "--script", script, c.option, c.value});
    // get_if gives null when the row holds a number, and the row then goes on to the value check
    // below.
    if (const auto* said = std::get_if<std::string>(&c.outcome)) {
      ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed)) << c.option << " [" << c.value << "]";
      EXPECT_EQ(std::get<CommandLineExit>(parsed).status, 2);
      // The whole text is compared, so the option's name, the range and the quoting all count, not
      // just a piece of the message.
      EXPECT_EQ(std::get<CommandLineExit>(parsed).text, "voranex: " + *said);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<CommandLineExit>(parsed).text;
    const auto& line = std::get<CommandLine>(parsed);
    // Picks the field the option fills. The last branch takes whatever is not named before it, so
    // another option in the table needs a branch of its own here.
    const std::int64_t taken = c.option == "--pace"         ? line.pace
                               : c.option == "--max-passes" ? line.maxPasses
                                                            : line.maxYields;
    EXPECT_EQ(taken, std::get<std::int64_t>(c.outcome)) << c.option << " " << c.value;
  }
}

// --pace stands over the pace setting: its range, its default and its help
// are the setting's declaration.
TEST_F(CommandLineTest, ThePaceTakesTheDeclaredRangeAndDefaultAndItsHelpNamesThem) {
  // Read from the declaration, so this test follows a changed range by itself. The table in the
  // test before spells out 0 to 1000 and would have to be edited.
  const WholeRange range = declaredRange(SettingName::Pace);
  const std::string least = std::to_string(range.least), most = std::to_string(range.most);
  // Both ends of the range are taken and the first number beyond each is refused: for 0 to 1000
  // that is 0 and 1000 against -1 and 1001.
  for (const auto& [value, taken] :
       {std::pair{least, true}, std::pair{most, true}, std::pair{std::to_string(range.least - 1), false},
        std::pair{std::to_string(range.most + 1), false}}) {
    const auto parsed = parse({"--headless", "--script", script, "--pace", value});
    ASSERT_EQ(std::holds_alternative<CommandLine>(parsed), taken) << value;
    if (taken) {
      EXPECT_EQ(std::to_string(std::get<CommandLine>(parsed).pace), value);
    } else {
      EXPECT_EQ(std::get<CommandLineExit>(parsed).text,
                "voranex: --pace takes a whole number from " + least + " to " + most + ", not " + value);
    }
  }
  const auto plain = parse({"--headless", "--script", script});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(plain));
  // A run that names no pace still gets one, the declared default, in the same field.
  EXPECT_EQ(std::get<CommandLine>(plain).pace, declaredDefault(SettingName::Pace));
  const auto help = parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<CommandLineExit>(help));
  const std::string& text = std::get<CommandLineExit>(help).text;
  // The space after the number ends the match: without it a default of 10 would also be found in
  // "N=100".
  const auto line = text.find("--pace N=" + std::to_string(declaredDefault(SettingName::Pace)) + " ");
  ASSERT_NE(line, std::string::npos) << text;
  // Cut at the end of the line, so that the range and the leastMeans text must stand on the
  // option's own line and are not found elsewhere in the help.
  const std::string paceLine = text.substr(line, text.find('\n', line) - line);
  EXPECT_NE(paceLine.find(least + " to " + most), std::string::npos) << paceLine;
  EXPECT_NE(paceLine.find(declaredSetting(SettingName::Pace).leastMeans), std::string::npos) << paceLine;
}

// --speaker-filter takes the speaker filter setting's choices, each meaning
// what it means in the settings, and the help names them and the default.
TEST_F(CommandLineTest, TheSpeakerFilterTakesTheDeclaredChoices) {
  const SettingDeclaration& filter = declaredSetting(SettingName::SpeakerFilter);
  for (const SettingChoice& choice : filter.choices) {
    const auto parsed = parse({"--speaker-filter", choice.text});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << choice.text;
    // The declaration holds a number, the command line a bool: 0 is off and anything else on.
    // Comparing with a filled optional also catches a choice that was accepted but left unset,
    // which is not the same as off.
    EXPECT_EQ(std::get<CommandLine>(parsed).speakerFilter, std::optional<bool>(choice.value != 0)) << choice.text;
  }
  // Only the declared words count: "true" is refused even though "on" is taken.
  EXPECT_TRUE(std::holds_alternative<CommandLineExit>(parse({"--speaker-filter", "true"})));
  const auto help = parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<CommandLineExit>(help));
  const std::string& text = std::get<CommandLineExit>(help).text;
  const auto line = text.find("--speaker-filter");
  ASSERT_NE(line, std::string::npos);
  // Up to the next option: a long first column puts the words on a line of their own.
  const std::string filterLine = text.substr(line, text.find("\n  -", line) - line);
  // Only the opening of the bracket is matched, so the help may say more about the default after
  // it.
  EXPECT_NE(filterLine.find(std::string(filter.defaultChoice) + " (the default"), std::string::npos) << filterLine;
  // The space before and the bracket after keep a short choice such as "on" from being found
  // inside another word.
  for (const SettingChoice& choice : filter.choices)
    EXPECT_NE(filterLine.find(std::string(" ") + choice.text + " ("), std::string::npos) << filterLine;
}

TEST_F(CommandLineTest, VersionAndTheManualPageRunNothing) {
  const auto version = parse({"--version"});
  ASSERT_TRUE(std::holds_alternative<CommandLineExit>(version));
  EXPECT_EQ(std::get<CommandLineExit>(version).status, 0);
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // text begins with the name.
  EXPECT_EQ(std::get<CommandLineExit>(version).text.rfind("voranex ", 0), 0U);
  // --headless stands here without a script, which is refused elsewhere; with --manual-page it
  // must be accepted, since no run follows.
  const auto manual = parse({"--manual-page", (dir / "voranex.6").string(), "--headless"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(manual)) << std::get<CommandLineExit>(manual).text;
  // The result is a CommandLine, not an exit: it carries the file's name and the text of the page
  // together.
  EXPECT_EQ(std::get<CommandLine>(manual).manualPageFile, dir / "voranex.6");
  EXPECT_EQ(std::get<CommandLine>(manual).manualPage.rfind(".TH VORANEX 6", 0), 0U);
}

TEST_F(CommandLineTest, ErrorsAreOneLineWithStatusTwo) {
  struct Case {
    std::vector<std::string> words;
    std::string said;  // a piece of the message
  };
  // Nothing makes this path, and SetUp has emptied the folder, so it is sure not to exist.
  const std::string missing = (dir / "missing").string();
  // Beside bad values, the rows cover an option with its value left out, a missing path, a path
  // that is a file where a directory is wanted, an empty name, and an option whose companion is
  // absent (--headless without --script, --draw without --out).
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--pace", "5000"}, "--pace"},
      {{"--pace", "-1"}, "--pace"},
      {{"--pace"}, "--pace"},
      {{"--pace", "fast"}, "--pace"},
      {{"--headless", "--script", script, "--max-passes", "0"}, "--max-passes"},
      {{"--headless", "--script", script, "--max-passes", "-5"}, "--max-passes"},
      {{"--headless", "--script", script, "--max-yields", "0"}, "--max-yields"},
      {{"--headless", "--script", script, "--max-yields=-1"}, "--max-yields"},
      {{"--headless", "--script", script, "--max-yields", "many"}, "--max-yields"},
      {{"--headless", "--script", missing}, "--script"},
      {{"--headless"}, "--headless needs --script"},
      {{"--headless", "--script", script, "--clock", "25:00:00"}, "--clock"},
      {{"--dir", missing}, "is not a directory"},
      {{"--out", missing}, "is not a directory"},
      {{"--data", missing}, "--data " + missing + " is not a directory"},
      {{"--headless", "--script", script, "--data", script}, "--data " + script + " is not a directory"},
      {{"--dir", ""}, "--dir takes a name, not an empty one"},
      {{"--out", ""}, "--out takes a name, not an empty one"},
      {{"--data", ""}, "--data takes a name, not an empty one"},
      {{"--record", ""}, "--record takes a name, not an empty one"},
      {{"--headless", "--script", script, "--wav", ""}, "--wav takes a name, not an empty one"},
      {{"--draw", script}, "--draw needs --out"},
      {{"--speaker-filter", "loud"}, "--speaker-filter"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.words);
    std::string words;
    // The words joined again, only to tell in a failure which row it was.
    for (const auto& word : c.words) words += word + " ";
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed)) << words;
    const auto& exit = std::get<CommandLineExit>(parsed);
    EXPECT_EQ(exit.status, 2) << words;
    EXPECT_EQ(exit.text.rfind("voranex: ", 0), 0U) << exit.text;
    EXPECT_NE(exit.text.find(c.said), std::string::npos) << exit.text;
    // The text carries no line end of its own, not even a last one.
    EXPECT_EQ(exit.text.find('\n'), std::string::npos) << exit.text;
  }
}

TEST_F(CommandLineTest, AnErrorQuotesTheWordsItWasGivenPrintableAndCut) {
  struct Case {
    std::vector<std::string> words;
    std::string said;
  };
  // A control byte, or one that is not ASCII, has to appear as a backslash, an x and two hex
  // digits: the single byte 1B becomes the four characters \x1B. In these literals a hex escape
  // runs on over every hex digit that follows, so the letter after \xfe must not be one of a to f;
  // the n of "name" ends it.
  const Case cases[] = {
      {{"--dir", "\x1b[31mred"}, "--dir \\x1B[31mred is not a directory"},
      {{"--out", "\x1b]0;pwned\x07\x1b[2J"}, "--out \\x1B]0;pwned\\x07\\x1B[2J is not a directory"},
      {{"--dir", "bad\xff\xfename"}, "--dir bad\\xFF\\xFEname is not a directory"},
      {{"--pace", "\x1b[2J"}, "\\x1B[2J"},
      {{"--\x1b[2J"}, "\\x1B[2J"},
      {{"--dir", std::string(100000, 'x')}, "... ("},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.words);
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed)) << c.said;
    const auto& exit = std::get<CommandLineExit>(parsed);
    EXPECT_EQ(exit.status, 2);
    EXPECT_NE(exit.text.find(c.said), std::string::npos) << exit.text;
    // The row of 100 000 letters is the one this limit is for: its value must be cut, not quoted
    // whole.
    EXPECT_LT(exit.text.size(), 400u);
    // The cast matters where char is signed: a byte FF would compare as -1 instead of 255. Line
    // breaks are caught here too, being below 0x20.
    for (const char ch : exit.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << exit.text;
  }
}

TEST_F(CommandLineTest, HelpIsStatusZeroAndListsTheOptions) {
  const auto parsed = parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
  const auto& exit = std::get<CommandLineExit>(parsed);
  EXPECT_EQ(exit.status, 0);
  for (const char* option : {"--headless", "--script", "--dir", "--data", "--out", "--clock", "--max-passes",
                             "--max-yields", "--wav", "--pace", "--draw"})
    EXPECT_NE(exit.text.find(option), std::string::npos) << option;
}

// The program itself says the one line on its standard error and exits 2.
TEST_F(CommandLineTest, TheProgramExitsTwoWithTheOneLine) {
  // The first two are wrapped in std::string because the braced list needs one type, and the third
  // is a std::string already.
  for (const std::string& words :
       {std::string("--bogus"), std::string("--pace 5000"), "--headless --script " + script + " --max-passes 0"}) {
    const fs::path said = dir / "stderr.txt";
    // Standard output is dropped and only standard error kept. The redirection empties the file
    // for each command, so lines of the one before are not counted again.
    const std::string command = std::string(VORANEX_PROGRAM) + " " + words + " >/dev/null 2>" + said.string();
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code. A program ended by a signal becomes -1,
    // which cannot pass for 2.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << words;
    std::ifstream in(said);
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(text);
    // An ASSERT, because lines[0] below exists only if something was said.
    ASSERT_EQ(lines.size(), 1U) << words;
    EXPECT_EQ(lines[0].rfind("voranex: ", 0), 0U) << lines[0];
  }
}

}  // namespace
}  // namespace vx
