// The text of recordings: how events become script lines, how a recording is
// read back or refused with what is wrong with it, and how its file grows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "backends/headless/recording.h"
#include "backends/headless/recording_file.h"
#include "platform/output_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
#include "tests/support/test_folder.h"

namespace vx {
namespace {

// In the cases below, prompt marks the LineWait that opens a reply, as against the waits between
// its keys.
TapeEvent yieldOf(YieldKind kind, bool prompt = false) {
  TapeEvent e;
  e.kind = TapeKind::Yield;
  e.yield = kind;
  e.linePrompt = prompt;
  return e;
}
// lineInput tells a key typed into a reply, which may be gathered into a line command, from one
// pressed in the run, which becomes a key command.
TapeEvent keyOf(char key, bool lineInput = false) {
  TapeEvent e;
  e.kind = TapeKind::Key;
  e.key = key;
  e.lineInput = lineInput;
  return e;
}
// The state is the same whatever the kind, so that the expected check and end lines can be spelled
// out: 16 hex digits, then 0aZ. Only value differs: a check's number, a flight's, or the clock's
// milliseconds.
TapeEvent simple(TapeKind kind, std::int64_t value = 0) {
  TapeEvent e;
  e.kind = kind;
  e.value = value;
  e.state = {0x0123456789abcdefull, "0aZ"};
  return e;
}
const TapeEvent kPass = yieldOf(YieldKind::PassEnd);
const TapeEvent kDeck = yieldOf(YieldKind::DeckPoll);
const TapeEvent kLineWait = yieldOf(YieldKind::LineWait);
const TapeEvent kPrompt = yieldOf(YieldKind::LineWait, true);
const TapeEvent kTaken = simple(TapeKind::LineTaken);

// The player bytes have leading blanks and CR LF line ends, which must survive quoting; the second
// data entry holds -1 and 0.
RecordingHeader header() {
  RecordingHeader h;
  h.player = PlayerAtStart::File;
  h.playerBytes = " 1 \r\nACE\r\nAIRMAN\r\n 3\r\n";
  h.data = {{"INTRO.", 16391, 0x89b251dad3f346f2ull}, {"NW", -1, 0}};
  h.fields = {"stickX", "stickY"};
  return h;
}

// The body's lines: what follows the header.
std::vector<std::string> bodyOf(const std::vector<TapeEvent>& events) {
  const std::string text = recordingText(header(), events);
  std::vector<std::string> lines;
  // fields is the header's last line, so the body starts after its line end. The next search
  // begins at start + 1, since start is the line feed in front of fields and would be found again.
  std::size_t start = text.find("\nfields ");
  start = text.find('\n', start + 1) + 1;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The commands of a body, as a feed comes to them.
std::vector<ScriptCommand> commandsOf(RecordingBody body) {
  // The walk moves a copy of the body, so that a const Recording can be read too, and each command
  // is copied out before next() moves on.
  std::vector<ScriptCommand> commands;
  for (; body.current() != nullptr; body.next()) commands.push_back(*body.current());
  return commands;
}

TEST(TapeText, EventsBecomeTheScriptLinesThatReplayThem) {
  const std::string check = "check 7 0123456789abcdef 0aZ";
  // Yields in a row make one line: pass when each is a PassEnd, wait when another kind is among
  // them, so kDeck, kPass gives wait 2. A plain reply becomes one line command, which takes in its
  // prompt and waits. With a BACKSPACE, a trailing blank, a clock read in between or keys on both
  // sides of the prompt, it is written as waits and single keys instead.
  const struct Case {
    const char* what;
    std::vector<TapeEvent> events;
    // 45296000 ms is 12 h (43200000), 34 min (2040000) and 56 s (56000), hence clock 12:34:56. A
    // check between the prompt and the first key needs prompt on a line of its own, so that it can
    // stand before the reply.
    std::vector<std::string> lines;
  } cases[] = {
      {"pass ends only", {kPass, kPass, kPass, keyOf('9')}, {"pass 3", "key 9"}},
      {"any yields", {kDeck, kPass, keyOf('L')}, {"wait 2", "key L"}},
      {"keys of one stretch", {kPass, keyOf('9'), keyOf(' '), kPass}, {"pass 1", "key 9", "key SPACE", "pass 1"}},
      {"no printable character", {keyOf('\x01'), keyOf('\t'), keyOf('\x1B')}, {"key \\x01", "key TAB", "key ESC"}},
      {"a clean reply",
       {kDeck, kPrompt, keyOf('A', true), kLineWait, keyOf('C', true), keyOf('\r', true), kTaken, kDeck},
       {"wait 1", "line AC", "wait 1"}},
      {"an empty reply", {kPrompt, keyOf('\r', true), kTaken}, {"line"}},
      {"typed ahead", {keyOf('n', true), keyOf('\r', true), kTaken}, {"line n"}},
      {"a check at the prompt",
       {kPrompt, simple(TapeKind::Check, 7), keyOf('y', true), keyOf('\r', true), kTaken},
       {"prompt", check, "line y"}},
      {"an edited reply, key by key",
       {kPrompt, keyOf('A', true), kLineWait, keyOf('\b', true), keyOf('B', true), keyOf('\r', true), kTaken},
       {"wait 1", "key A", "wait 1", "key BACKSPACE", "key B", "key ENTER"}},
      {"a reply ending in a blank",
       {kPrompt, keyOf('A', true), keyOf(' ', true), keyOf('\r', true), kTaken},
       {"wait 1", "key A", "key SPACE", "key ENTER"}},
      {"the clock, checks and the end",
       {simple(TapeKind::Clock, 45296000), kPass, simple(TapeKind::Check, 7), simple(TapeKind::FlightBegun, 2),
        simple(TapeKind::End, 7)},
       {"clock 12:34:56", "pass 1", check, "# flight 2", "end 7 0123456789abcdef 0aZ"}},
      {"a stop", {kPass, kPass, simple(TapeKind::Stop)}, {"pass 2", "stop"}},
      // A reply begun before its prompt: every key of it at its yield, the
      // prompt's check among them.
      {"a key typed ahead, ENTER after the prompt",
       {kPass, keyOf('y', true), kPrompt, simple(TapeKind::Check, 7), kLineWait, keyOf('\r', true), kTaken, kPass},
       {"pass 1", "key y", "wait 1", check, "wait 1", "key ENTER", "pass 1"}},
      {"a key typed ahead, the rest at the prompt",
       {keyOf('A', true), kPrompt, simple(TapeKind::Check, 7), keyOf('C', true), kLineWait, keyOf('\r', true), kTaken},
       {"key A", "wait 1", check, "key C", "wait 1", "key ENTER"}},
      {"a clock read during a reply",
       {kPrompt, keyOf('A', true), simple(TapeKind::Clock, 45296000), kLineWait, keyOf('\r', true), kTaken, kPrompt,
        keyOf('n', true), keyOf('\r', true), kTaken},
       {"wait 1", "key A", "clock 12:34:56", "wait 1", "key ENTER", "line n"}},
  };
  for (const Case& c : cases) EXPECT_EQ(bodyOf(c.events), c.lines) << c.what;
}

TEST(TapeText, AStretchLongerThanARecordingsCountIsWrittenAsSeveralLines) {
  TapeText text(header());
  // 2 * 1000000 + 5 waits fill two lines and leave 5 for a third, which the key ends; the million
  // passes after it fill one line exactly.
  for (std::int64_t i = 0; i < 2 * kMostRecordedYields + 5; ++i) text.add(kLineWait);
  text.add(keyOf('x'));
  for (std::int64_t i = 0; i < kMostRecordedYields; ++i) text.add(kPass);
  // No event follows the last stretch to end it, so finish() comes before the text is read.
  text.finish();
  const std::string& written = text.text();
  EXPECT_NE(written.find("\nwait 1000000\nwait 1000000\nwait 5\nkey x\npass 1000000\n"), std::string::npos);
  // What the writer splits the reader must take: no count is above its limit, and 3000005 yields
  // stay under the 100000000 in all.
  EXPECT_TRUE(std::holds_alternative<Recording>(readRecording(written + "stop\n")));
}

TEST(TapeText, ARecordingReadsBackAsItsHeaderAndItsCommands) {
  const std::vector<TapeEvent> events = {
      kPrompt, keyOf('A', true),        keyOf('\r', true), kTaken, simple(TapeKind::Clock, 3600000),
      kPass,   simple(TapeKind::End, 1)};
  auto read = readRecording(recordingText(header(), events));
  // The streamed std::get runs only when the check fails, where the variant holds the message; on
  // a Recording it would throw.
  ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<std::string>(read);
  Recording& recording = std::get<Recording>(read);
  EXPECT_TRUE(recording.complete);
  EXPECT_EQ(recording.header.player, PlayerAtStart::File);
  EXPECT_EQ(recording.header.playerBytes, header().playerBytes);
  EXPECT_EQ(recording.header.data, header().data);
  EXPECT_EQ(recording.header.fields, header().fields);
  const std::vector<ScriptCommand> body = commandsOf(recording.body);
  std::vector<CommandKind> kinds;
  for (const auto& command : body) kinds.push_back(command.kind);
  EXPECT_EQ(kinds,
            (std::vector<CommandKind>{CommandKind::Line, CommandKind::Clock, CommandKind::Pass, CommandKind::End}));
  EXPECT_EQ(body[1].milliseconds, 3600000);
  EXPECT_EQ(body[3].hash, 0x0123456789abcdefull);
  EXPECT_EQ(body[3].text, "0aZ");
  // Read again from its first command, as a flight simulated again reads it.
  recording.body.rewind();
  ASSERT_NE(recording.body.current(), nullptr);
  EXPECT_EQ(recording.body.current()->kind, CommandKind::Line);
}

TEST(TapeText, EveryByteOfThePilotRecordComesBackFromItsQuotedForm) {
  std::string bytes;
  // All 256 values, so that NUL, the quote, the backslash and the bytes above 127 each make the
  // round trip.
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  EXPECT_EQ(unquoteBytes(quoteBytes(bytes)), bytes);
  EXPECT_EQ(quoteBytes(" 1 \r\n\"A\\\""), R"(" 1 \r\n\"A\\\"")");
  // In turn: nothing at all, a lone quote, text without quotes, a bare quote inside, an unknown
  // escape, a hex escape of one digit, one without hex digits, and a last quote that is escaped
  // and so closes nothing.
  for (const char* bad : {"", "\"", "abc", "\"a\"b\"", "\"\\q\"", "\"\\x4\"", "\"\\xzz\"", "\"\\\""})
    EXPECT_FALSE(unquoteBytes(bad)) << bad;
}

TEST(ReadRecording, AFaultyRecordingIsToldAsWhatIsWrongWithIt) {
  const std::string good = recordingText(header(), {kPass, simple(TapeKind::End, 1)});
  const std::string headerOnly = good.substr(0, good.find("pass 1"));
  // told is looked for inside the message, so a case gives only the telling part. Version 2 is
  // told before the unknown line after it can be called damaged. Once the run has ended even a
  // piece of a line is damage, while a cut last line before that is left out. The ELF literal is
  // split because the hex escape would take the E as another digit.
  const struct Case {
    std::string text;
    std::string told;
  } cases[] = {
      {"", "is empty"},
      {"line\nline ACE\n", "is not a VORANEX recording"},
      {"\x7f"
       "ELF\x02\x01\x01\n",
       "is not a VORANEX recording"},
      {"# a comment\nrecording x\n", "is not a VORANEX recording"},
      {"recording 2\nsomething new 1 2 3\n",
       "was made by a newer VORANEX (recording version 2; this one reads version 1)"},
      {"recording 1\npass 3\n", "is cut short: its header has no player line"},
      {"recording 1\nplayer none\n", "is cut short: its header has no fields line"},
      {headerOnly + "pass 1\npace 5\n", "the header's lines come before the run's"},
      {good + "pass 1\n", "nothing may follow the run's end"},
      {good + "pass", "is damaged: a piece of a line follows the run's end"},
      {headerOnly + "pass many\n", "is damaged: line"},
      {headerOnly + "check 1 123 x\n", "is damaged: line"},
      {headerOnly + "advance 3\n", "a recording has no advance"},
      {headerOnly + "back\n", "back belongs in a script"},
      {"recording 1\nrecording 1\n", "recording must be the first command"},
      {headerOnly + "player \"unclosed\n", "is damaged"},
  };
  for (const Case& c : cases) {
    const auto read = readRecording(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.told;
    EXPECT_NE(std::get<std::string>(read).find(c.told), std::string::npos) << std::get<std::string>(read);
  }
  EXPECT_TRUE(std::holds_alternative<Recording>(readRecording(good)));
  // Without its end: the run was cut short, and what is there can replay.
  const auto cut = readRecording(headerOnly + "pass 1\n");
  ASSERT_TRUE(std::holds_alternative<Recording>(cut));
  EXPECT_FALSE(std::get<Recording>(cut).complete);
}

// A recording's counts stay within what a run can take (a script's do not):
// a count beyond them would have a replay type or wait for ever.
TEST(ReadRecording, ARecordingsCountsAreBounded) {
  const std::string good = recordingText(header(), {kPass, simple(TapeKind::End, 1)});
  const std::string headerOnly = good.substr(0, good.find("pass 1"));
  // Each limit is tried on both sides, such as 15 and 16 keys; counts far beyond 32 bits must be
  // refused in the same words and not wrap round to a small number.
  const struct Case {
    const char* line;
    const char* told;  // nothing: read
  } cases[] = {
      {"key 9 15", nullptr},
      {"key 9 16", "the count of key in a recording is at most 15"},
      {"key 9 100000000000", "the count of key in a recording is at most 15"},
      {"wait 1000000", nullptr},
      {"wait 1000001", "wait in a recording counts at most 1000000 yields"},
      {"wait 100000000000000", "wait in a recording counts at most 1000000 yields"},
      {"pass 1000001", "pass in a recording counts at most 1000000 yields"},
  };
  for (const Case& c : cases) {
    const auto read = readRecording(headerOnly + "pass 1\n" + c.line + "\n");
    if (c.told == nullptr) {
      EXPECT_TRUE(std::holds_alternative<Recording>(read)) << c.line;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.line;
    const std::string& told = std::get<std::string>(read);
    EXPECT_EQ(told.rfind("is damaged: line ", 0), 0u) << told;
    EXPECT_NE(told.find(std::string("(") + c.line + "): " + c.told), std::string::npos) << told;
  }
  // Nor do they add up past what any run takes, a line at a time.
  std::string waits;
  // 100000000 / 1000000 gives 100 lines, each within its own limit and together exactly at the
  // limit for the whole run, which still reads; the single pass added below goes past it.
  for (std::int64_t i = 0; i < kMostRecordedYieldsInAll / kMostRecordedYields; ++i) waits += "wait 1000000\n";
  EXPECT_TRUE(std::holds_alternative<Recording>(readRecording(headerOnly + waits)));
  const auto past = readRecording(headerOnly + waits + "pass 1\n");
  ASSERT_TRUE(std::holds_alternative<std::string>(past));
  EXPECT_NE(std::get<std::string>(past).find("(pass 1): its passes and waits come to more than the 100000000 yields"),
            std::string::npos)
      << std::get<std::string>(past);
  for (const char* line : {"key 9 100000000000\n", "wait 100000000000000\n", "pass 100000000000000\n"})
    EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parseScript(line))) << line;
}

// A recording cut inside its last line (a kill or a power cut as it was
// written) reads as the whole lines before it: the cut one is left out, even
// where what is left of it reads as another line ("pass 4" of "pass 40").
TEST(ReadRecording, ALastLineCutInsideIsLeftOutAndTheWholeLinesBeforeItRead) {
  // Both stretches have counts of two digits, so that a cut can leave a shorter number that still
  // looks like a count.
  std::vector<TapeEvent> events(12, kPass);
  events.push_back(keyOf('9'));
  events.push_back(simple(TapeKind::Check, 12));
  events.insert(events.end(), 40, kPass);
  events.push_back(simple(TapeKind::Stop));
  const std::string whole = recordingText(header(), events);
  // The cuts below are found by their text, so the exact ending is made sure of first; an rfind
  // without a match would cut at the wrong place.
  ASSERT_TRUE(whole.ends_with("\npass 12\nkey 9\ncheck 12 0123456789abcdef 0aZ\npass 40\nstop\n")) << whole;
  // Keeps the text up to and with the last place piece occurs; the line feed piece begins with
  // ties it to the start of a line.
  auto upTo = [&](const std::string& piece) { return whole.substr(0, whole.rfind(piece) + piece.size()); };
  using Body = std::vector<std::pair<CommandKind, std::int64_t>>;
  const Body beforeThePass = {{CommandKind::Pass, 12}, {CommandKind::Key, 1}, {CommandKind::Check, 12}};
  // A line is whole only with its line feed: stop with all its letters but no line end is left out
  // too, and the run then reads as cut and not complete.
  const struct Case {
    const char* what;
    std::string text;
    Body body;
  } cases[] = {
      {"inside its end", upTo("\nst"), {beforeThePass[0], beforeThePass[1], beforeThePass[2], {CommandKind::Pass, 40}}},
      {"before its end's line end",
       upTo("\nstop"),
       {beforeThePass[0], beforeThePass[1], beforeThePass[2], {CommandKind::Pass, 40}}},
      {"inside a count", upTo("\npass 4"), beforeThePass},
      {"inside a check", upTo("\ncheck 12 0123"), {beforeThePass[0], beforeThePass[1]}},
  };
  for (const Case& c : cases) {
    const auto read = readRecording(c.text);
    ASSERT_TRUE(std::holds_alternative<Recording>(read)) << c.what << ": " << std::get<std::string>(read);
    const Recording& recording = std::get<Recording>(read);
    EXPECT_TRUE(recording.cut) << c.what;
    EXPECT_FALSE(recording.complete) << c.what;
    Body body;
    for (const ScriptCommand& command : commandsOf(recording.body)) body.emplace_back(command.kind, command.count);
    EXPECT_EQ(body, c.body) << c.what;
  }
  const auto read = readRecording(whole);
  ASSERT_TRUE(std::holds_alternative<Recording>(read));
  EXPECT_FALSE(std::get<Recording>(read).cut);
  EXPECT_TRUE(std::get<Recording>(read).complete);
  // Cut inside its header: nothing of the run is there.
  const auto header = readRecording(upTo("\nfields st"));
  ASSERT_TRUE(std::holds_alternative<std::string>(header));
  EXPECT_EQ(std::get<std::string>(header), "is cut short: its header has no fields line");
}

// parseScript refuses here what readRecording takes. The wait 1 in front is a valid script line,
// so the refusal is for the second line.
TEST(ReadRecording, RecordingCommandsBelongInRecordingsOnly) {
  for (const char* line : {"check 1 0123456789abcdef x\n", "clock 12:00:00\n", "player none\n", "stop\n"}) {
    const auto parsed = parseScript(std::string("wait 1\n") + line);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
    EXPECT_NE(std::get<ScriptError>(parsed).message.find("belongs in a recording only"), std::string::npos);
  }
}

namespace fs = std::filesystem;

class RecordingFileTest : public ::testing::Test {
 protected:
  test::TestFolder folder_{"recording-file"};
  const fs::path folder = folder_.path();
};

// A full disk in the middle of a flush leaves the lines written before it,
// so that the recording still reads to its last whole line.
TEST_F(RecordingFileTest, AWriteThatFailsLeavesTheFileAtItsLastWholeLine) {
  std::string problem;
  const auto file = RecordingFile::create(folder / "run.rec", problem);
  ASSERT_TRUE(file) << problem;
  std::string text = "recording 1\n";
  file->catchUp(text);
  {
    // The first line is 12 bytes with its line feed, so the limit is 22. The next flush has room
    // for pass 12 in whole, up to byte 20, and two letters of key 9, yet the file is expected back
    // at 12 bytes: a failed flush leaves none of its lines. The limit object lives in this block
    // only, so the last catchUp is held back by the problem already met.
    const test::FileSizeLimit limit(text.size() + 10);
    text += "pass 12\nkey 9\ncheck 12 0123456789abcdef 0aZ\n";
    file->catchUp(text);
  }
  ASSERT_TRUE(file->problem());
  EXPECT_EQ(*file->problem(), (folder / "run.rec").string() + " cannot be written: File too large");
  EXPECT_EQ(test::readFile(folder / "run.rec"), "recording 1\n");
  file->catchUp(text + "stop\n");  // nothing more once a write failed
  EXPECT_EQ(test::readFile(folder / "run.rec"), "recording 1\n");
}

// A file the player named is emptied; one made for the run is written into,
// and never emptied when it holds something (another run's recording).
TEST_F(RecordingFileTest, AFileMadeForTheRunIsWrittenIntoAndNeverEmptied) {
  std::ofstream(folder / "named.rec") << "old recording\n";
  // A file made for the run is there and empty. Its descriptor is closed at once, as
  // RecordingFile::create is given the path.
  const int made = createNewFile(folder / "made.rec");
  ASSERT_GE(made, 0);
  ::close(made);
  std::ofstream(folder / "taken.rec") << "recording 1\nanother run's\n";
  std::string problem;
  // Both files end with the same text for different reasons: named.rec loses its old line, while
  // made.rec was empty to begin with.
  for (const auto& [name, target] :
       {std::pair{"named.rec", RecordingTarget::Named}, {"made.rec", RecordingTarget::MadeForRun}}) {
    const auto file = RecordingFile::create(folder / name, problem, target);
    ASSERT_TRUE(file) << problem;
    file->catchUp("recording 1\n");
    EXPECT_FALSE(file->problem()) << *file->problem();
    EXPECT_EQ(test::readFile(folder / name), "recording 1\n") << name;
  }
  // A file made for the run is taken only while it is empty: this one is refused, with problem
  // set, although it too starts with recording 1.
  EXPECT_FALSE(RecordingFile::create(folder / "taken.rec", problem, RecordingTarget::MadeForRun));
  EXPECT_EQ(problem,
            "the recording " + (folder / "taken.rec").string() + " holds another file now; it is left as it is");
  EXPECT_EQ(test::readFile(folder / "taken.rec"), "recording 1\nanother run's\n");
}

}  // namespace
}  // namespace vx
