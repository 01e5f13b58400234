// Recorded runs through the program: replays that match or diverge, flights
// taken back that are the flights the same keys give, recordings that cannot
// be read, and the window's recordings kept to the last twenty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

#include "app/recorded_run.h"
#include "app/recording_names.h"
#include "tests/support/file_size_limit.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

const std::string kStart = "line\nline ACE\nline 5\nline n\n";
const std::string kLaunch = "key 9 41\nkey L\n";

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("voranex-replay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "play");
    fs::create_directories(dir / "out");
  }
  void TearDown() override { fs::remove_all(dir); }

  int voranex(const std::string& arguments) {
    const std::string command = environment + std::string(VORANEX_PROGRAM) + " --data " + VORANEX_BUILD_DATA_DIR + " " +
                                arguments + " >" + (dir / "stdout.txt").string() + " 2>" +
                                (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Flies a script in a fresh folder and records it.
  int record(const std::string& script, const std::string& name) {
    fs::remove_all(dir / "play");
    fs::create_directories(dir / "play");
    write(dir / (name + ".txt"), script);
    return voranex("--headless --script " + (dir / (name + ".txt")).string() + " --dir " + (dir / "play").string() +
                   " --record " + (dir / (name + ".rec")).string());
  }
  int replay(const std::string& name, const std::string& extra = "") {
    return voranex("--headless --replay " + (dir / (name + ".rec")).string() + " " + extra);
  }
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The recording without its comment lines (one names the date).
  std::string body(const std::string& name) {
    return std::regex_replace(read(dir / (name + ".rec")), std::regex("# recorded by [^\n]*\n"), "");
  }
  std::string stderrText() { return read(dir / "stderr.txt"); }

  fs::path dir;
  std::string environment;  // put before the command
};

TEST_F(ReplayTest, ARecordedRunReplaysToItsHashAndTheTimedemoTellsIt) {
  ASSERT_EQ(record(kStart + kLaunch + "key C\npass 130\nkey 6\npass 90\nkey Q\nline n\n", "flight"), 0) << stderrText();
  // The script's end ends the run: the state is checked at the last question.
  EXPECT_TRUE(
      std::regex_search(read(dir / "flight.rec"), std::regex("\ncheck 220 [0-9a-f]{16} \\S+\nline n\nstop\n$")));
  EXPECT_EQ(replay("flight"), 0) << stderrText();
  EXPECT_EQ(stderrText(), "");
  EXPECT_EQ(voranex("--timedemo --replay " + (dir / "flight.rec").string()), 0);
  const std::string line = read(dir / "stdout.txt");
  EXPECT_TRUE(std::regex_search(line, std::regex(": 220 passes in [0-9.]+ s, [0-9]+ passes a second; final hash "
                                                 "[0-9a-f]{16}\n$")))
      << line;
}

TEST_F(ReplayTest, AReplayRunsInAScratchFolderWhereTmpdirSaysAndLeavesNothingThere) {
  ASSERT_EQ(record(kStart + kLaunch + "pass 30\nkey Q\nline n\n", "flight"), 0) << stderrText();
  fs::create_directories(dir / "tmp");
  environment = "TMPDIR=" + (dir / "tmp").string() + " ";
  EXPECT_EQ(replay("flight"), 0) << stderrText();
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  // A TMPDIR that is no folder is where no scratch folder can be made.
  write(dir / "not-a-folder", "");
  environment = "TMPDIR=" + (dir / "not-a-folder").string() + " ";
  EXPECT_EQ(replay("flight"), 1);
  EXPECT_NE(stderrText().find("no scratch folder can be made"), std::string::npos) << stderrText();
}

TEST_F(ReplayTest, TheWindowReplaysAtTheRecordedPaceWithinTheWindowsRange) {
  ASSERT_EQ(record(kStart + "key Q\n", "flight"), 0) << stderrText();
  const std::string recorded = read(dir / "flight.rec");
  ASSERT_NE(recorded.find("\npace 10\n"), std::string::npos);
  EXPECT_EQ(recordedPace(dir / "flight.rec"), 10);
  for (const auto& [written, pace] : {std::pair{"pace 25", 25}, {"pace 0", 0}, {"pace 5000", 1000}}) {
    write(dir / "edited.rec",
          std::regex_replace(recorded, std::regex("\npace 10\n"), std::string("\n") + written + "\n"));
    EXPECT_EQ(recordedPace(dir / "edited.rec"), pace) << written;
  }
  write(dir / "edited.rec", "not a recording\n");
  EXPECT_EQ(recordedPace(dir / "edited.rec"), std::nullopt);
  EXPECT_EQ(recordedPace(dir / "missing.rec"), std::nullopt);
}

TEST_F(ReplayTest, AChangedKeyDivergesAtTheNextCheckNamingTheFields) {
  ASSERT_EQ(record(kStart + kLaunch + "pass 30\nkey 6\npass 200\nkey Q\nline n\n", "flight"), 0);
  std::string text = read(dir / "flight.rec");
  const auto at = text.find("\nkey 6\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 7, "\nkey 4\n");
  write(dir / "flight.rec", text);
  EXPECT_EQ(replay("flight"), 3);
  EXPECT_TRUE(
      std::regex_search(stderrText(), std::regex("flight.rec: replay diverged at pass 100: .*rollAngle.* differ")))
      << stderrText();
}

TEST_F(ReplayTest, ARunCutShortReplaysUpToWhereItWasCut) {
  ASSERT_EQ(record(kStart + kLaunch + "pass 250\nkey Q\nline n\n", "flight"), 0);
  const std::string whole = read(dir / "flight.rec");
  std::string text = whole;
  text.resize(text.find("\ncheck 200 ") + 1);  // as a kill leaves it: whole lines up to a flush
  write(dir / "flight.rec", text);
  EXPECT_EQ(replay("flight"), 0);
  EXPECT_NE(stderrText().find("ends without its end (the run that made it was cut short)"), std::string::npos);
  // Cut inside a line (a kill in the middle of a write): the line is left out,
  // also where what is left reads as another ("line" of "line n").
  for (const std::size_t cut : {whole.find("\ncheck 200 ") + 11, whole.rfind("\nline n\n") + 5}) {
    write(dir / "flight.rec", whole.substr(0, cut));
    EXPECT_EQ(replay("flight"), 0) << whole.substr(0, cut) << stderrText();
    EXPECT_NE(stderrText().find("ends without its end, in the middle of its last line (the run that made it was cut "
                                "short); it replayed up to there, that line left out and what follows its last check "
                                "unchecked\n"),
              std::string::npos)
        << stderrText();
  }
  // Cut right after its header: nothing to replay, and the replay ends at once.
  text.resize(text.find("\n# flight 1\n") + 1);
  write(dir / "flight.rec", text);
  EXPECT_EQ(replay("flight"), 0);
  EXPECT_NE(stderrText().find("ends without its end"), std::string::npos);
}

// A full disk (a file size limit of 2 KiB stands in for it) stops the
// recording at its last whole line before the write that did not fit, and
// the run goes on; what is there replays.
TEST_F(ReplayTest, ARecordingThatFillsTheDiskKeepsItsWholeLinesAndReplays) {
  const std::string script = kStart + kLaunch + "pass 250\nkey Q\nline n\n";
  ASSERT_EQ(record(script, "whole"), 0) << stderrText();
  {
    const test::FileSizeLimit limit(2048);  // the program run inherits it
    record(script, "full");
  }
  EXPECT_NE(stderrText().find("full.rec cannot be written: File too large; the run goes on, its recording ends there."),
            std::string::npos)
      << stderrText();
  const std::string cut = body("full");
  EXPECT_LT(fs::file_size(dir / "full.rec"), 2048u);
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut.back(), '\n');
  EXPECT_EQ(body("whole").rfind(cut, 0), 0u) << "the whole lines the run wrote before";
  EXPECT_EQ(replay("full"), 0) << stderrText();
  EXPECT_NE(stderrText().find("ends without its end (the run that made it was cut short)"), std::string::npos);
}

// Taken back in every phase of a flight, the recording of the branch flown is
// one that replays, ending where the same keys flown straight end.
TEST_F(ReplayTest, TakingBackInEveryPhaseGivesAFlightThatReplays) {
  const struct Case {
    const char* phase;
    std::string script;
    const char* endPasses;
  } cases[] = {
      // On the deck after 5 s: back to the flight's start, the throttle shut again.
      {"on the deck", kStart + "key 9 20\nwait 500\nback\n" + kLaunch + "pass 5\nkey Q\nline n\n", "5"},
      {"after a launch", kStart + kLaunch + "pass 150\nback\npass 20\nkey Q\nline n\n", "70"},
      // The gun's tracers stand 0.4 s of the ten seconds.
      {"in combat", kStart + kLaunch + "key C\npass 180\nkey SPACE\npass 20\nback\npass 30\nkey Q\nline n\n", "132"},
      {"twice", kStart + kLaunch + "pass 250\nback\nback\npass 10\nkey Q\nline n\n", "60"},
      // Mid-approach, 46 passes after the launch: back to the deck before it.
      {"mid-approach",
       kStart + kLaunch + "pass 1\nkey 2\npass 10\nkey 8\npass 20\nkey 8\npass 15\nback\n" + kLaunch +
           "pass 3\nkey Q\nline n\n",
       "3"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(record(c.script, "back"), 0) << c.phase << ": " << stderrText();
    EXPECT_TRUE(std::regex_search(read(dir / "back.rec"), std::regex(std::string("\ncheck ") + c.endPasses +
                                                                     " [0-9a-f]{16} \\S+\nline n\nstop\n$")))
        << c.phase;
    EXPECT_EQ(replay("back"), 0) << c.phase << ": " << stderrText();
  }
}

TEST_F(ReplayTest, AFlightTakenBackIsTheFlightTheSameKeysGiveStraight) {
  ASSERT_EQ(
      record(kStart + kLaunch +
                 "key C\npass 100\nkey 6\npass 5\nkey 4\npass 245\nback\npass 30\nkey SPACE\npass 70\nkey Q\nline n\n",
             "back"),
      0)
      << stderrText();
  ASSERT_EQ(record(kStart + kLaunch +
                       "key C\npass 100\nkey 6\npass 5\nkey 4\npass 145\npass 30\nkey SPACE\npass 70\nkey Q\nline n\n",
                   "straight"),
            0);
  EXPECT_EQ(body("back"), body("straight"));
  EXPECT_EQ(replay("back"), 0);
  const std::string hashOfBack = read(dir / "stdout.txt");
  EXPECT_EQ(voranex("--timedemo --replay " + (dir / "back.rec").string()), 0);
  const std::string backLine = read(dir / "stdout.txt");
  EXPECT_EQ(voranex("--timedemo --replay " + (dir / "straight.rec").string()), 0);
  const std::string straightLine = read(dir / "stdout.txt");
  EXPECT_EQ(backLine.substr(backLine.find("final hash")), straightLine.substr(straightLine.find("final hash")));
}

TEST_F(ReplayTest, ABadRecordingIsToldInOneLineWithStatus2AndNothingWritten) {
  ASSERT_EQ(record(kStart + kLaunch + "pass 120\nkey Q\nline n\n", "good"), 0);
  const std::string good = read(dir / "good.rec");
  const struct Case {
    const char* name;
    std::string text;
    std::string told;
  } cases[] = {
      {"damaged", std::regex_replace(good, std::regex("\npass 1\n"), "\npass one\n"), "is damaged: line "},
      {"cut in its header", good.substr(0, good.find("\nfields ") + 5), "is cut short"},
      {"foreign", "\x89PNG\r\n\x1a\n" + std::string(100, '\0'), "is not a VORANEX recording"},
      {"future", "recording 9\n" + good.substr(good.find('\n') + 1), "was made by a newer VORANEX"},
      {"other game", std::regex_replace(good, std::regex("\nfields soundOn"), "\nfields sound"),
       "was made by another version of VORANEX"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "play");
    fs::create_directories(dir / "play");
    write(dir / "bad.rec", c.text);
    EXPECT_EQ(voranex("--headless --replay " + (dir / "bad.rec").string() + " --dir " + (dir / "play").string() +
                      " --out " + (dir / "out").string()),
              2)
        << c.name;
    const std::string told = stderrText();
    EXPECT_EQ(told.rfind("voranex: the recording " + (dir / "bad.rec").string() + " " + c.told, 0), 0u) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_TRUE(fs::is_empty(dir / "play")) << c.name;
    EXPECT_TRUE(fs::is_empty(dir / "out")) << c.name;
  }
}

TEST_F(ReplayTest, AReplayRunsOnACopyOfItsRecordAndTellsOtherDataFirst) {
  write(dir / "play" / "PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n 7\r\n");
  write(dir / "flight.txt", "line\nline 5\nline n\n" + kLaunch + "pass 20\nkey Q\nline n\n");
  ASSERT_EQ(voranex("--headless --script " + (dir / "flight.txt").string() + " --dir " + (dir / "play").string() +
                    " --record " + (dir / "flight.rec").string()),
            0);
  // The player flies on: the replay must not see or touch this record.
  write(dir / "play" / "PLAYER.DAT", "someone else\r\n");
  ASSERT_EQ(0, ::chdir((dir / "play").c_str()));
  EXPECT_EQ(replay("flight"), 0) << stderrText();
  EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), "someone else\r\n");
  // With other pictures the replay is told so before it starts, then diverges.
  fs::create_directories(dir / "data");
  for (const auto& entry : fs::directory_iterator(VORANEX_BUILD_DATA_DIR))
    fs::copy_file(entry.path(), dir / "data" / entry.path().filename());
  std::string cockpit = read(dir / "data" / "COCKPIT.");
  for (std::size_t at = 7600; at < 7700; ++at) cockpit[at] = static_cast<char>(cockpit[at] ^ 0x55);  // the panel
  write(dir / "data" / "COCKPIT.", cockpit);
  const std::string command = std::string(VORANEX_PROGRAM) + " --headless --replay " + (dir / "flight.rec").string() +
                              " --data " + (dir / "data").string() + " 2>" + (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::string told = stderrText();
  EXPECT_NE(told.find("was made with another data file COCKPIT.; the replay may diverge\n"), std::string::npos) << told;
  EXPECT_LT(told.find("another data file"), told.find("replay diverged at pass"));
}

TEST(RecordingPath, TheWindowsRecordingsAreKeptToTheLastTwenty) {
  const fs::path folder = fs::temp_directory_path() / ("voranex-keep-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int day = 1; day <= 25; ++day) {
    char name[64];
    std::snprintf(name, sizeof name, "voranex-202601%02d-120000.rec", day);
    std::ofstream(folder / name) << "recording 1\n# flight 1\npass 3\nstop\n";
  }
  std::ofstream(folder / "voranex-best-landing.rec") << "mine";
  std::ofstream(folder / "PLAYER.DAT") << "record";
  const fs::path fresh = takeRecordingNameAndRotate(folder);
  EXPECT_TRUE(std::regex_match(fresh.filename().string(), std::regex(R"(voranex-\d{8}-\d{6}\.rec)")));
  // Made for the run, empty, under its name.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fresh)));
  EXPECT_EQ(fs::file_size(fresh), 0u);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    kept += entry.path().filename().string().rfind("voranex-2026", 0) == 0;
  EXPECT_EQ(kept, 19) << "with the new one, twenty";
  EXPECT_FALSE(fs::exists(folder / "voranex-20260106-120000.rec"));
  EXPECT_TRUE(fs::exists(folder / "voranex-20260107-120000.rec"));
  EXPECT_TRUE(fs::exists(folder / "voranex-best-landing.rec"));
  EXPECT_TRUE(fs::exists(folder / "PLAYER.DAT"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vx
