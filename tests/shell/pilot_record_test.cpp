/*
 * Drives the pilot record, PLAYER.DAT, through a flight's life: it is read or created at the
 * start, brought up to date with the kills at the debriefing, then written back. The record has
 * four lines: a number that says whether there is a pilot, the name, the rank and the kills. Tests
 * queue the typed name before the read, because the question takes its keys from the fake backend.
 * updatePilotRecord reads the file again before adding the kills, so a test can change the file
 * between the two calls. When the file cannot be used, the pilot and kills live on in the Game
 * object, which is why several tests make a fresh one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "game/game.h"
#include "machine/screen_reading.h"
#include "platform/platform.h"
#include "platform/text_lines.h"
#include "shell/pilot_record.h"
#include "tests/support/game_fixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Gives the same path at each call within one test, as neither the process id nor the test name
// changes.
fs::path testDirectory() {
  return fs::temp_directory_path() / ("voranex-record-" + std::to_string(::getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class PilotRecordTest : public test::GameTest {
 protected:
  // The base class is built before the dir member exists, so the path is worked out twice instead
  // of being passed on from dir.
  PilotRecordTest() : GameTest(testDirectory()), dir(testDirectory()) {}
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform.setGraphicsMode();
  }
  void TearDown() override { fs::remove_all(dir); }
  void writeRecord(const std::string& bytes) { std::ofstream(dir / "PLAYER.DAT", std::ios::binary) << bytes; }
  std::string record() {
    std::ifstream in(dir / "PLAYER.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  const fs::path dir;
};

TEST_F(PilotRecordTest, ANewPilotIsAskedTheNameAndTheRecordIsCreated) {
  struct Case {
    const char* what;
    // No value means no file at all, while an empty string means a file of zero bytes.
    std::optional<std::string> stored;
  };
  const Case cases[] = {
      {"no file", std::nullopt},
      {"empty file", std::string()},
      {"no pilot", std::string(" 0 \r\n")},
      {"no number on the first line", std::string("pilot\r\nACE\r\nCAPTAIN\r\n 50\r\n")},
      {"cut before the fourth line", std::string(" 1 \r\nACE\r\nAIRMAN\r\n")},
      {"no line ends at all", std::string(" 1 ACE AIRMAN 12")},
  };
  // The cases all count as having no pilot and must end in the same new record. A first line of 1
  // is not enough: " 1 ACE AIRMAN 12" is a single line, so the other three are missing.
  for (const auto& c : cases) {
    fs::remove(dir / "PLAYER.DAT");
    if (c.stored) writeRecord(*c.stored);
    game.resetForFlight();
    // Outer blanks are dropped from the typed name and the inner one is kept, giving "Ice Man".
    backend.typeLater("  Ice Man \r");
    readPilotRecord(game);
    // Keys still waiting would mean that nothing read them, so an empty queue is the proof that
    // the question was put.
    EXPECT_TRUE(backend.pendingKeys.empty()) << c.what << ": the name was not asked";
    EXPECT_EQ(record(), " 1 \r\nIce Man\r\nAIRMAN\r\n0\r\n") << c.what;
    EXPECT_EQ(game.shell.pilotName, "Ice Man") << c.what;
    EXPECT_EQ(game.shell.pilotRank, "AIRMAN") << c.what;
    EXPECT_EQ(game.shell.killRecord, 0) << c.what;
    EXPECT_EQ(platform.screen().cursorRow(), 11) << c.what;  // asked at row 10, column 10
  }
}

TEST_F(PilotRecordTest, AnExistingPilotIsReadAsStored) {
  struct Case {
    std::string stored;
    std::string name;
    std::string rank;
    int kills;
  };
  // A first number other than 0 means a pilot, so 7 does as well as 1, and an empty name is
  // accepted. Kills are held to 16 bits: the huge number becomes 32767 and -70000 becomes -32768.
  // 2.5 is read as 2, and "xx", which is no number, as 0. Lines may end in LF alone, and a fifth
  // line is ignored.
  const Case cases[] = {
      {" 1 \r\nACE\r\nAIRMAN\r\n 12\r\n", "ACE", "AIRMAN", 12},
      {" 1 \r\n\r\nCAPTAIN\r\n0\r\n", "", "CAPTAIN", 0},
      {"7\nLF ONLY\nAIRMAN\n2.5\n", "LF ONLY", "AIRMAN", 2},
      {" 1 \r\n" + std::string(5000, 'N') + "\r\nAIRMAN\r\n 3\r\n", std::string(5000, 'N'), "AIRMAN", 3},
      {" 1 \r\nBIG\r\nAIRMAN\r\n 99999999999999999999\r\n", "BIG", "AIRMAN", 32767},
      {" 1 \r\nLOW\r\nAIRMAN\r\n-70000\r\n", "LOW", "AIRMAN", -32768},
      {" 1 \r\n\x01\xFF\x7F\r\n\x80\x81\r\nxx\r\nmore\r\n", "\x01\xFF\x7F", "\x80\x81", 0},
  };
  for (const auto& c : cases) {
    writeRecord(c.stored);
    game.resetForFlight();
    readPilotRecord(game);
    EXPECT_EQ(game.shell.pilotName, c.name);
    EXPECT_EQ(game.shell.pilotRank, c.rank);
    EXPECT_EQ(game.shell.killRecord, c.kills) << c.stored;
    EXPECT_EQ(record(), c.stored);  // read, not rewritten
  }
}

TEST_F(PilotRecordTest, JunkBytesAreReadWithoutFault) {
  std::string junk;
  // 131 is odd, so a run of 256 steps passes through all byte values, among them zero and both
  // line-end characters. The sequence starts 17, 148, 23.
  for (int i = 0; i < 20000; ++i) junk.push_back(static_cast<char>((i * 131 + 17) % 256));
  writeRecord(junk);
  // Queued in case the junk is taken for a record without a pilot; the test does not depend on
  // which way it goes.
  backend.typeLater("NEW\r");
  readPilotRecord(game);
  EXPECT_FALSE(game.shell.pilotRank.empty());
}

TEST_F(PilotRecordTest, TheDebriefingPromotesPastOneHundredKills) {
  struct Case {
    const char* rank;
    int record;
    int kills;
    bool promoted;
    const char* fourthLine;
  };
  // The total must exceed 100: 99 + 2 = 101 promotes, 98 + 2 = 100 does not. A captain stays one
  // and is not reported as promoted again, and 32767 + 5 stays at 32767 instead of wrapping to a
  // negative number.
  const Case cases[] = {
      {"AIRMAN", 99, 2, true, " 101"}, {"AIRMAN", 98, 2, false, " 100"},     {"CAPTAIN", 150, 3, false, " 153"},
      {"AIRMAN", 0, 0, false, " 0"},   {"AIRMAN", 32767, 5, true, " 32767"},
  };
  for (const auto& c : cases) {
    writeRecord(std::string(" 1 \r\nACE\r\n") + c.rank + "\r\n" + std::to_string(c.record) + "\r\n");
    game.resetForFlight();
    game.weapons.killCount = static_cast<std::int16_t>(c.kills);
    std::string problem;
    // No readPilotRecord comes before this: the update fetches name, rank and earlier kills from
    // the file by itself.
    EXPECT_EQ(updatePilotRecord(game, &problem), c.promoted) << c.record << "+" << c.kills;
    EXPECT_TRUE(problem.empty());
    // The write returns a message when it fails, so a false result means there was nothing to
    // report.
    EXPECT_FALSE(writePilotRecord(game));
    EXPECT_EQ(record(),
              std::string(" 1 \r\nACE\r\n") + (c.promoted ? "CAPTAIN" : c.rank) + "\r\n" + c.fourthLine + "\r\n");
  }
}

TEST_F(PilotRecordTest, TheDebriefingReadsLinesTwoToFourWhateverTheFirstSays) {
  for (const char* first : {" 1 ", " 0 ", "", "junk"}) {
    writeRecord(" 1 \r\nACE\r\nAIRMAN\r\n 40\r\n");
    game.resetForFlight();
    readPilotRecord(game);
    // The file changes during the flight. The debriefing goes by the new one, 99 + 2 = 101 and a
    // promotion, where the 40 read earlier would have given 42.
    writeRecord(std::string(first) + "\r\nMAVERICK\r\nAIRMAN\r\n 99\r\n");
    game.weapons.killCount = 2;
    std::string problem;
    EXPECT_TRUE(updatePilotRecord(game, &problem)) << first;
    EXPECT_EQ(problem, "") << first;
    EXPECT_EQ(game.shell.pilotName, "MAVERICK") << first;
    EXPECT_FALSE(writePilotRecord(game));
    // The first line is written as " 1 " whatever stood there before.
    EXPECT_EQ(record(), " 1 \r\nMAVERICK\r\nCAPTAIN\r\n 101\r\n") << first;
  }
}

TEST_F(PilotRecordTest, ARecordCutShortAtTheDebriefingKeepsWhatTheFlightBeganWith) {
  for (const char* stored : {" 0 \r\n", " 1 \r\nMAVERICK\r\nAIRMAN\r\n"}) {
    writeRecord(" 1 \r\nACE\r\nAIRMAN\r\n 40\r\n");
    game.resetForFlight();
    readPilotRecord(game);
    // Neither text has a fourth line. The second does have a name, but it must not be mixed with
    // the kills in memory: the result is ACE with 40 + 2 = 42.
    writeRecord(stored);
    game.weapons.killCount = 2;
    std::string problem;
    EXPECT_FALSE(updatePilotRecord(game, &problem));
    EXPECT_NE(problem.find("ends before its fourth line"), std::string::npos) << stored;
    EXPECT_FALSE(writePilotRecord(game));
    EXPECT_EQ(record(), " 1 \r\nACE\r\nAIRMAN\r\n 42\r\n") << stored;
  }
}

TEST_F(PilotRecordTest, ARecordGoneAtTheDebriefingKeepsWhatTheFlightBeganWith) {
  writeRecord(" 1 \r\nACE\r\nAIRMAN\r\n 40\r\n");
  readPilotRecord(game);
  // With the file gone the update reports it and counts from memory, and the write then creates
  // the record anew.
  fs::remove(dir / "PLAYER.DAT");
  game.weapons.killCount = 2;
  std::string problem;
  EXPECT_FALSE(updatePilotRecord(game, &problem));
  EXPECT_NE(problem.find("PLAYER.DAT"), std::string::npos);
  EXPECT_FALSE(writePilotRecord(game));
  EXPECT_EQ(record(), " 1 \r\nACE\r\nAIRMAN\r\n 42\r\n");
}

// Every word of `message` stands whole on one row of the screen.
void expectToldWordByWord(const Platform& platform, const std::string& message) {
  const std::string text = screenText(platform.screen());
  for (const auto word : splitWords(message)) {
    if (word.size() > 40) continue;  // longer than a row: wraps by character
    EXPECT_NE(text.find(std::string(word)), std::string::npos) << "'" << word << "' split on:\n" << text;
  }
}

TEST_F(PilotRecordTest, ARecordLargerThanTheReadingLimitIsReadByItsFirstLines) {
  // The four lines stand at the very front, well inside the part that is read, so the three
  // mebibytes behind them do no harm and no problem is reported.
  const std::string stored = " 1 \r\nACE\r\nCAPTAIN\r\n 77\r\n" + std::string(3 << 20, 'z');
  writeRecord(stored);
  readPilotRecord(game);
  EXPECT_EQ(game.shell.pilotName, "ACE");
  EXPECT_EQ(game.shell.killRecord, 77);
  EXPECT_TRUE(backend.problems.empty());
  EXPECT_EQ(record().size(), stored.size());  // not replaced
}

TEST_F(PilotRecordTest, ARecordWithANameAsLargeAsTheReadingLimitKeepsItsKillsFlightAfterFlight) {
  // Written in its own form the record grows (line ends, the kills' blank, a
  // longer rank): past the reading limit its kills would be lost.
  const std::size_t limit = 1u << 20;
  // As stored, the record is 12 bytes longer than the name, so the last case is exactly as large
  // as the limit. Rewritten with CAPTAIN and 101 kills it needs 22 bytes beside the name: the
  // first case still fits, while the other two would go 2 and 10 bytes over.
  for (const std::size_t nameSize : {limit - 30, limit - 20, limit - 12}) {
    writeRecord(" 1\n" + std::string(nameSize, 'N') + "\nAIRMAN\n0");
    int expected = 0;
    for (const int kills : {101, 9, 30000}) {
      game.resetForFlight();
      readPilotRecord(game);
      EXPECT_EQ(game.shell.killRecord, expected) << nameSize;
      game.weapons.killCount = static_cast<std::int16_t>(kills);
      std::string problem;
      updatePilotRecord(game, &problem);
      EXPECT_EQ(problem, "") << nameSize;
      EXPECT_FALSE(writePilotRecord(game));
      // The kills run 101, 110, 30110. The first flight already promotes, and a record cut at the
      // limit would show as a wrong count at the next read.
      expected = std::min(expected + kills, 32767);
      EXPECT_LE(record().size(), limit) << nameSize;
      // The name may have been shortened to make room, so it is compared with as many N as it
      // still has; the check after the loop bounds the loss.
      EXPECT_EQ(game.shell.pilotName, std::string(game.shell.pilotName.size(), 'N'));
    }
    EXPECT_EQ(game.shell.pilotRank, "CAPTAIN");
    EXPECT_GE(game.shell.pilotName.size(), limit - 40);
  }
}

TEST_F(PilotRecordTest, ARecordLargerThanTheReadingLimitWhoseFourLinesGoPastItIsLeftAsItIs) {
  // In the second case, 5 bytes of first line, the name, its line end and "CAPTAIN" with its own
  // come to limit - 2. Two bytes remain, " 7", which looks like a complete number.
  const std::size_t limit = 1u << 20;
  // The part read ends inside the name, or inside the kills (" 77" read as 7).
  for (const std::size_t nameSize : {limit, limit - 18}) {
    const std::string stored = " 1 \r\n" + std::string(nameSize, 'A') + "\r\nCAPTAIN\r\n 77\r\n";
    writeRecord(stored);
    // A new Game for each size, so that what the first one remembers about its record does not
    // answer for the second.
    Game fresh{platform};
    fresh.resetForFlight();
    platform.clearScreen();
    backend.typeLater("Goose\r");
    readPilotRecord(fresh);
    EXPECT_TRUE(backend.pendingKeys.empty()) << nameSize << ": the name was not asked";
    ASSERT_FALSE(backend.problems.empty());
    EXPECT_NE(backend.problems.back().find("PLAYER.DAT is larger than any pilot record"), std::string::npos)
        << backend.problems.back();
    fresh.weapons.killCount = 3;
    std::string problem;
    updatePilotRecord(fresh, &problem);
    // Holding back from the record is not reported as a failure, so the unchanged file below is
    // the real check.
    EXPECT_FALSE(writePilotRecord(fresh));
    EXPECT_EQ(fresh.shell.killRecord, 3) << "the flight's kills count in memory";
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both megabyte-long strings on a
    // mismatch.
    EXPECT_TRUE(record() == stored) << nameSize << ": the record was replaced";
  }
}

// A record there that cannot be opened: a folder in its place, or (where the
// tests do not run as root) a file without read permission.
TEST_F(PilotRecordTest, ARecordThatCannotBeOpenedIsNeverReplacedAndTheNameIsAskedOnce) {
  struct Case {
    const char* what;
    std::function<bool()> plant;  // false: this case cannot be made here
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [&] { return fs::create_directories(dir / "PLAYER.DAT" / "inside"); }, "is a folder"},
      {"no read permission",
       [&] {
         writeRecord(" 1 \r\nACE\r\nCAPTAIN\r\n 90\r\n");
         fs::permissions(dir / "PLAYER.DAT", fs::perms::none);
         // Asks the system whether reading is really denied. For root it is not, and the case is
         // then skipped.
         return ::access((dir / "PLAYER.DAT").c_str(), R_OK) != 0;  // root reads anyway
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!c.plant()) continue;
    const auto before = fs::status(dir / "PLAYER.DAT");
    Game fresh{platform};
    fresh.resetForFlight();
    platform.clearScreen();
    backend.typeLater("Goose\r");
    readPilotRecord(fresh);
    EXPECT_TRUE(backend.pendingKeys.empty()) << c.what << ": the name was not asked";
    EXPECT_EQ(fresh.shell.pilotName, "Goose") << c.what;
    ASSERT_FALSE(backend.problems.empty()) << c.what;
    EXPECT_NE(backend.problems.back().find(c.reason), std::string::npos) << backend.problems.back();
    EXPECT_NE(backend.problems.back().find("PLAYER.DAT"), std::string::npos);
    expectToldWordByWord(platform, backend.problems.back());
    // The count so far is kept to show that the second flight adds no further message.
    const auto told = backend.problems.size();

    // The flight's kills count in memory; nothing is written.
    fresh.weapons.killCount = 3;
    std::string problem;
    updatePilotRecord(fresh, &problem);
    EXPECT_FALSE(writePilotRecord(fresh)) << c.what;
    EXPECT_TRUE(problem.empty()) << problem;
    // Play again: not asked, not told again, the kills of the run kept.
    fresh.resetForFlight();
    readPilotRecord(fresh);
    EXPECT_EQ(fresh.shell.pilotName, "Goose");
    EXPECT_EQ(fresh.shell.killRecord, 3);
    EXPECT_EQ(backend.problems.size(), told) << c.what;
    EXPECT_EQ(fs::status(dir / "PLAYER.DAT").type(), before.type()) << c.what;
    if (fs::is_regular_file(dir / "PLAYER.DAT")) {
      // Read permission comes back only now, after the last read by the game, so that the test can
      // compare the contents.
      fs::permissions(dir / "PLAYER.DAT", fs::perms::owner_read);
      EXPECT_EQ(record(), " 1 \r\nACE\r\nCAPTAIN\r\n 90\r\n");
    }
  }
}

TEST_F(PilotRecordTest, ARecordThatCannotBeWrittenIsToldOnTheScreenAndThePilotFliesOn) {
  // The record's folder is a file: nothing can be created there, as root too.
  std::ofstream(dir / "plain") << "x";
  // A second platform on the same backend: its messages and typed keys share the queues that the
  // test looks at.
  Platform blocked{backend, FileLocator(dir / "plain", std::nullopt)};
  blocked.setGraphicsMode();
  Game run{blocked};
  run.resetForFlight();
  backend.typeLater("Iceman\r");
  readPilotRecord(run);
  ASSERT_FALSE(backend.problems.empty());
  const std::string told = backend.problems.back();
  EXPECT_NE(told.find("PLAYER.DAT cannot be written"), std::string::npos) << told;
  expectToldWordByWord(blocked, told);
  EXPECT_EQ(run.shell.pilotName, "Iceman");

  // The debriefing says it again when its write fails; the next flight flies
  // on with the pilot and kills of the run, without the name question.
  run.weapons.killCount = 4;
  std::string problem;
  updatePilotRecord(run, &problem);
  // Here the write is really tried and fails, unlike for a record that is left alone on purpose,
  // so a message comes back.
  const auto failed = writePilotRecord(run);
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find("PLAYER.DAT"), std::string::npos);
  run.resetForFlight();
  readPilotRecord(run);
  EXPECT_TRUE(backend.pendingKeys.empty());
  EXPECT_EQ(run.shell.pilotName, "Iceman");
  // 0 kills for the new pilot plus 4 from the flight, kept in memory although neither write
  // succeeded.
  EXPECT_EQ(run.shell.killRecord, 4);
}

TEST_F(PilotRecordTest, ARecordThatIsALinkStaysALinkAndItsTargetIsUpdated) {
  fs::create_directories(dir / "kept");
  std::ofstream(dir / "kept" / "pilot.txt", std::ios::binary) << " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n";
  // The link is relative to the record's folder. The update must land in kept/pilot.txt, 5 + 2 =
  // 7, and record() reads it through the link.
  fs::create_symlink("kept/pilot.txt", dir / "PLAYER.DAT");
  readPilotRecord(game);
  game.weapons.killCount = 2;
  std::string problem;
  updatePilotRecord(game, &problem);
  EXPECT_FALSE(writePilotRecord(game));
  EXPECT_TRUE(fs::is_symlink(dir / "PLAYER.DAT"));
  EXPECT_EQ(record(), " 1 \r\nACE\r\nAIRMAN\r\n 7\r\n");
}

TEST_F(PilotRecordTest, ARecordThatCouldNotBeWrittenIsToldOnTheFirstScreenOnceARun) {
  // The record's folder is a file: nothing can be created there, as root too.
  std::ofstream(dir / "plain") << "x";
  Platform blocked{backend, FileLocator(dir / "plain", std::nullopt)};
  blocked.setTextMode(80);
  Game run{blocked};
  run.resetForFlight();
  tellUnwritableRecord(run);
  ASSERT_EQ(backend.problems.size(), 1u);
  EXPECT_NE(backend.problems.back().find("PLAYER.DAT cannot be written"), std::string::npos) << backend.problems[0];
  expectToldWordByWord(blocked, backend.problems.back());
  // A reset between flights does not forget that the message was given, so the second call adds
  // nothing.
  run.resetForFlight();
  tellUnwritableRecord(run);
  EXPECT_EQ(backend.problems.size(), 1u) << "told once a run";

  // Where it can be written nothing is told, shown or written.
  Game fine{platform};
  platform.setTextMode(80);
  fine.resetForFlight();
  tellUnwritableRecord(fine);
  // Still the one message of the blocked run, since both platforms report to the same backend.
  EXPECT_EQ(backend.problems.size(), 1u);
  // Finding out whether the record can be written must not leave an empty one behind.
  EXPECT_FALSE(fs::exists(dir / "PLAYER.DAT"));
  EXPECT_EQ(screenText(platform.screen()).find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
}  // namespace vx
