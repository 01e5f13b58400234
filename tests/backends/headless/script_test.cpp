/*
 * Feeds whole scripts as strings to parseScript and checks both sides of the variant it returns:
 * the list of commands when the script can be read, or a ScriptError when a line cannot. Good
 * scripts are checked by kind, text, key, count and source line, faulty ones by their line number
 * and a piece of the message. No command is carried out here.
 */
#include <gtest/gtest.h>

#include "backends/headless/script.h"

namespace vx {
namespace {

TEST(Script, ParsesEveryCommandAndKeepsTextExactly) {
  const auto parsed = parseScript(
      "# a comment\n"
      "   # an indented comment\n"
      "\n"
      "line  two blanks and a tail \n"
      "line\r\n"
      "key 9 54\n"
      "key SPACE\n"
      "key #\n"
      "keys 987\n"
      "prompt\n"
      "pass 5\n"
      "wait 0\n"
      "advance 1.25\n"
      "dump after-launch\n"
      "shot deck_1");
  // std::get throws if the script was refused, which fails the test here. Of the 15 source lines,
  // two comments and one blank line give no command, which leaves 12.
  const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
  ASSERT_EQ(commands.size(), 12u);
  EXPECT_EQ(commands[0].kind, CommandKind::Line);
  // One blank after the command word separates it from the text; the second blank and the one at
  // the end belong to the text.
  EXPECT_EQ(commands[0].text, " two blanks and a tail ");
  EXPECT_EQ(commands[0].lineNumber, 4);
  EXPECT_EQ(commands[1].text, "");
  EXPECT_EQ(commands[2].key, '9');
  EXPECT_EQ(commands[2].count, 54);
  EXPECT_EQ(commands[3].key, ' ');
  EXPECT_EQ(commands[3].count, 1);
  EXPECT_EQ(commands[4].key, '#');
  EXPECT_EQ(commands[5].text, "987");
  EXPECT_EQ(commands[7].count, 5);
  EXPECT_EQ(commands[9].milliseconds, 1250);
  EXPECT_EQ(commands[10].text, "after-launch");
  EXPECT_EQ(commands[11].kind, CommandKind::Shot);
}

TEST(Script, NamesTheLineOfAFault) {
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"pass 1\nfly 3\n", 2, "unknown command fly"},
      {"key\n", 1, "key takes"},
      {"key ENTRE\n", 1, "unknown key"},
      {"key 9 0\n", 1, "at least 1"},
      {"key 9 x\n", 1, "whole number"},
      {"\n\npass\n", 3, "pass takes 1 argument"},
      {"wait -1\n", 1, "whole number"},
      {"advance soon\n", 1, "seconds"},
      {"dump ../escape\n", 1, "may hold only"},
      {"shot a b\n", 1, "takes 1 argument"},
      {"prompt now\n", 1, "takes 0 arguments"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseScript(c.script);
    const auto* error = std::get_if<ScriptError>(&parsed);
    ASSERT_NE(error, nullptr) << c.script;
    EXPECT_EQ(error->lineNumber, c.line) << c.script;
    EXPECT_NE(error->message.find(c.says), std::string::npos) << c.script << ": " << error->message;
  }
}

TEST(Script, AFaultyLineIsShownPrintableAndCutShort) {
  // The faulty line is 3,000,000 bytes plus the two of " 7", hence the 3000002 looked for below:
  // the full length is told although the text is cut.
  const std::string huge = "pass 1\n" + std::string(3'000'000, '\xFE') + " 7\n";
  const auto parsed = parseScript(huge);
  const auto* error = std::get_if<ScriptError>(&parsed);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->lineNumber, 2);
  EXPECT_LE(error->source.size(), 90u);
  EXPECT_LE(error->message.size(), 90u);
  EXPECT_NE(error->source.find("\\xFE\\xFE"), std::string::npos) << error->source;
  EXPECT_NE(error->source.find("3000002 bytes"), std::string::npos) << error->source;
  for (const char c : error->source + error->message) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
  const auto control = parseScript("key \x1b\x07x\n");
  EXPECT_EQ(std::get<ScriptError>(control).source, "key \\x1B\\x07x");
}

TEST(Script, LinesMayEndInALoneCarriageReturn) {
  const auto parsed = parseScript("pass 1\rline Maverick\rkey 9 3\r\rwait 2");
  const auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed);
  ASSERT_NE(commands, nullptr);
  ASSERT_EQ(commands->size(), 4u);
  EXPECT_EQ((*commands)[1].text, "Maverick");
  EXPECT_EQ((*commands)[2].count, 3);
  EXPECT_EQ((*commands)[3].lineNumber, 5);
}

}  // namespace
}  // namespace vx
