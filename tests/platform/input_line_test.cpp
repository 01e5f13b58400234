/*
 * Runs line input against a fake backend: keys are queued first, then the call returns the edited
 * reply, and the tests check the screen text and the waits the backend recorded. Keys come either
 * from the platform's own buffer or from the backend while the platform waits. Polling takes
 * single keys from that buffer, with no ENTER needed.
 */
#include <gtest/gtest.h>

#include "machine/screen_reading.h"
#include "platform/platform.h"
#include "tests/support/fake_backend.h"

namespace vx {
namespace {

struct Reply {
  const char* typed;  // what the player types, ENTER included
  const char* reply;  // what line input returns
};

class InputLineTest : public ::testing::Test {
 protected:
  // Stays above the platform, which is built on it: members are made in this order and destroyed
  // in reverse.
  test::FakeBackend backend;
  Platform platform{backend, FileLocator(".", std::nullopt)};
};

TEST_F(InputLineTest, ReturnsTheReplyAsThePeriodLanguageDid) {
  // Blanks around an unquoted reply go; inside quotes they stay, as does a comma, and text after
  // the closing quote is dropped. Escape discards the line so far. Its literal is split because
  // the c of clean is a hex digit and would join the escape before it.
  const Reply cases[] = {
      {"9\r", "9"},
      {"   p  \r", "p"},
      {"\r", ""},
      {"\"  quoted, text \"\r", "  quoted, text "},
      {"\"open quote\r", "open quote"},
      {"\"a\" tail\r", "a"},
      {"AB\bC\r", "AC"},
      {"\b\bX\r", "X"},
      {"junk\x1B"
       "clean\r",
       "clean"},
  };
  for (const auto& c : cases) {
    platform.setGraphicsMode();
    backend.typeLater(c.typed);
    EXPECT_EQ(platform.inputLine("Enter your name: "), c.reply) << c.typed;
  }
}

TEST_F(InputLineTest, ACommaOutsideQuotesAsksAgain) {
  platform.setGraphicsMode();
  backend.typeLater("a,b\rok\r");
  EXPECT_EQ(platform.inputLine("  ENTER CHOICE (1-9): "), "ok");
  EXPECT_EQ(backend.linesTaken, 2);  // the refused reply counts as taken
  const std::string text = screenText(platform.screen());
  EXPECT_EQ(text.substr(0, text.find("\n\n")), "  ENTER CHOICE (1-9): a,b\nRedo from start\n  ENTER CHOICE (1-9): ok");
}

TEST_F(InputLineTest, EchoesBackspaceAndMovesToTheNextLine) {
  platform.setTextMode(80);
  backend.typeLater("yess\b\r");
  EXPECT_EQ(platform.inputLine("  DO YOU WANT SOUND (Y or N)? "), "yes");
  // The prompt takes 30 characters, the reply 3 and the line end 1.
  EXPECT_EQ(screenText(platform.screen()).substr(0, 34), "  DO YOU WANT SOUND (Y or N)? yes\n");
  EXPECT_EQ(platform.screen().cursorRow(), 2);
  EXPECT_EQ(platform.screen().cursorColumn(), 1);
}

TEST_F(InputLineTest, ReadsKeysAlreadyTypedBeforeWaiting) {
  platform.setGraphicsMode();
  for (const char c : std::string("42\r")) platform.keyBuffer().type(c);
  EXPECT_EQ(platform.inputLine("? "), "42");
  EXPECT_TRUE(backend.yields.empty());  // nothing to wait for

  backend.typeLater("7\r");
  EXPECT_EQ(platform.inputLine("? "), "7");
  // Both waits belong to the second request, as the first found its whole line in the buffer.
  ASSERT_EQ(backend.yields.size(), 2u);
  EXPECT_TRUE(backend.yields[0].linePrompt);  // the first wait of a request is its line prompt
  EXPECT_FALSE(backend.yields[1].linePrompt);
  EXPECT_EQ(backend.yields[1].kind, YieldKind::LineWait);
}

TEST_F(InputLineTest, KeepsRepliesWithinTheLineLength) {
  platform.setGraphicsMode();
  backend.typeLater(std::string(400, 'x') + "\r");
  // The surplus is dropped, yet ENTER still ends the line.
  EXPECT_EQ(platform.inputLine(""), std::string(kMaxReplyLength, 'x'));
}

TEST_F(InputLineTest, PollKeyGivesOneKeyAtATimeThenNothing) {
  platform.keyBuffer().type('9');
  platform.keyBuffer().type('L');
  EXPECT_EQ(platform.pollKey(), "9");
  EXPECT_EQ(platform.pollKey(), "L");
  EXPECT_EQ(platform.pollKey(), "");
}

}  // namespace
}  // namespace vx
