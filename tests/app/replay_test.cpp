// Recorded runs through the program: replays that match or diverge, flights
// taken back that are the flights the same keys give, recordings that cannot
// be read or that run past what they account for, replies typed ahead of
// their questions, and the window's recordings kept to the last twenty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/recorded_run.h"
#include "app/recording_names.h"
#include "backends/common/settings_declaration.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/state_hash.h"
#include "platform/platform.h"
#include "tests/support/file_size_limit.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// The answers typed before a flight in a folder that holds no PLAYER.DAT, the pilot's name among
// them. Where a record lies there already, the script leaves the name out, as the test with its
// own PLAYER.DAT does.
const std::string kStart = "line\nline ACE\nline 5\nline n\n";
const std::string kLaunch = "key 9 41\nkey L\n";

// Each test works in a folder of its own, named by process and test, so tests run side by side do
// not meet. record() leaves a .txt and a .rec under the given name and replay() takes the same
// name; the program's output goes to two files that each run through voranex() overwrites, so it
// has to be read before the next one.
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

  // The environment text goes straight before the program's path, so a value put there must end in
  // a blank. The result is the exit status, or -1 when the command did not exit normally, which
  // matches none of the statuses the tests look for.
  int voranex(const std::string& arguments) {
    const std::string command = environment + std::string(VORANEX_PROGRAM) + " --data " + VORANEX_BUILD_DATA_DIR + " " +
                                arguments + " >" + (dir / "stdout.txt").string() + " 2>" +
                                (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Flies a script in a fresh folder and records it.
  int record(const std::string& script, const std::string& name) {
    // Emptied for each recording, so that a pilot record left by an earlier run cannot change the
    // next one; two recordings compared with each other have to start alike.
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
    // Takes out only the '# recorded by' lines; others such as '# flight 1' stay and are compared.
    return std::regex_replace(read(dir / (name + ".rec")), std::regex("# recorded by [^\n]*\n"), "");
  }
  std::string stderrText() { return read(dir / "stderr.txt"); }

  fs::path dir;
  std::string environment;  // put before the command
};

TEST_F(ReplayTest, ARecordedRunReplaysToItsHashAndTheTimedemoTellsIt) {
  // 130 and 90 passes make the 220 that both the last check of the recording and the timedemo's
  // line must name.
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
  // The replay has to take its scratch folder away again when it ends.
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  // A TMPDIR that is no folder is where no scratch folder can be made.
  write(dir / "not-a-folder", "");
  environment = "TMPDIR=" + (dir / "not-a-folder").string() + " ";
  // Status 1 is for a replay that cannot start; an unreadable recording gives 2 and a divergence
  // 3.
  EXPECT_EQ(replay("flight"), 1);
  EXPECT_NE(stderrText().find("no scratch folder can be made"), std::string::npos) << stderrText();
}

TEST_F(ReplayTest, TheWindowReplaysAtTheRecordedPaceWithinTheWindowsRange) {
  ASSERT_EQ(record(kStart + "key Q\n", "flight"), 0) << stderrText();
  const std::string recorded = read(dir / "flight.rec");
  ASSERT_NE(recorded.find("\npace 10\n"), std::string::npos);
  const auto paceOf = [this](const char* name) -> std::optional<int> {
    const auto recording = readRecordingFile(dir / name);
    if (!recording) return std::nullopt;
    return recordedPace(*recording);
  };
  EXPECT_EQ(paceOf("flight.rec"), 10);
  const int fastest = declaredRange(SettingName::Pace).most;
  for (const auto& [written, pace] : {std::pair<std::string, int>{"pace 25", 25},
                                      {"pace 0", 0},
                                      {"pace 5000", 1000},
                                      {"pace " + std::to_string(fastest + 1), fastest}}) {
    write(dir / "edited.rec",
          std::regex_replace(recorded, std::regex("\npace 10\n"), std::string("\n") + written + "\n"));
    EXPECT_EQ(paceOf("edited.rec"), pace) << written;
  }
  write(dir / "edited.rec", "not a recording\n");
  EXPECT_EQ(paceOf("edited.rec"), std::nullopt);
  EXPECT_EQ(paceOf("missing.rec"), std::nullopt);
}

TEST_F(ReplayTest, AChangedKeyDivergesAtTheNextCheckNamingTheFields) {
  ASSERT_EQ(record(kStart + kLaunch + "pass 30\nkey 6\npass 200\nkey Q\nline n\n", "flight"), 0);
  std::string text = read(dir / "flight.rec");
  const auto at = text.find("\nkey 6\n");
  ASSERT_NE(at, std::string::npos);
  // Seven characters, both line ends included. The key comes after pass 30 and the next check is
  // at pass 100, so the divergence is told there and not at the key.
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
    // The pass number of the last check: the pass gone back to plus the passes flown after it. At
    // ten passes a second, ten seconds are 100 passes, so after a launch 150 - 100 + 20 = 70, and
    // twice gives 250 - 200 + 10 = 60. In combat the way back is 98 passes: 200 - 98 + 30 = 132.
    // The two cases that return to the deck count from 0 again, so only the passes after the new
    // launch remain, 5 and 3.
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
  // Both flights are 350 passes long. This one flies 100 + 5 + 245 = 350, goes back 100 to pass
  // 250 and adds 30 + 70; the straight one flies 100 + 5 + 145 = 250 and adds the same 30 + 70.
  // Keys 6 and 4 come before the pass gone back to, so they belong to both.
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
  // Equal text means that the recording keeps neither the passes given up nor a trace of the
  // taking back.
  EXPECT_EQ(body("back"), body("straight"));
  EXPECT_EQ(replay("back"), 0);
  const std::string hashOfBack = read(dir / "stdout.txt");
  EXPECT_EQ(voranex("--timedemo --replay " + (dir / "back.rec").string()), 0);
  const std::string backLine = read(dir / "stdout.txt");
  EXPECT_EQ(voranex("--timedemo --replay " + (dir / "straight.rec").string()), 0);
  const std::string straightLine = read(dir / "stdout.txt");
  // Compared from 'final hash' on, since the time and the passes a second before it differ from
  // run to run. Without those words find gives npos and substr throws, which fails the test too.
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
  // replay() passes no --dir, so the run starts where the changed PLAYER.DAT lies; a replay that
  // used the current folder would read it or write over it.
  ASSERT_EQ(0, ::chdir((dir / "play").c_str()));
  EXPECT_EQ(replay("flight"), 0) << stderrText();
  EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), "someone else\r\n");
  // With other pictures the replay is told so before it starts, then diverges.
  fs::create_directories(dir / "data");
  for (const auto& entry : fs::directory_iterator(VORANEX_BUILD_DATA_DIR))
    fs::copy_file(entry.path(), dir / "data" / entry.path().filename());
  std::string cockpit = read(dir / "data" / "COCKPIT.");
  // An exclusive or with a value other than zero changes every one of these hundred bytes,
  // whatever they held.
  for (std::size_t at = 7600; at < 7700; ++at) cockpit[at] = static_cast<char>(cockpit[at] ^ 0x55);  // the panel
  write(dir / "data" / "COCKPIT.", cockpit);
  // Written out because voranex() already passes --data with the build's folder.
  const std::string command = std::string(VORANEX_PROGRAM) + " --headless --replay " + (dir / "flight.rec").string() +
                              " --data " + (dir / "data").string() + " 2>" + (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::string told = stderrText();
  EXPECT_NE(told.find("was made with another data file COCKPIT.; the replay may diverge\n"), std::string::npos) << told;
  EXPECT_LT(told.find("another data file"), told.find("replay diverged at pass"));
}

TEST_F(ReplayTest, AReplyTypedBeforeItsQuestionReplays) {
  // A key during the splash's frames, read by the play-again question before
  // its prompt; ENTER two yields after the prompt.
  const std::string script = kStart + "key 9 40\nkey L\nkey y\nwait 2\nkey ENTER\nwait 5\n";
  ASSERT_EQ(record(script, "ahead"), 0) << stderrText();
  EXPECT_NE(read(dir / "ahead.rec").find("\nkey y\nwait 1\ncheck "), std::string::npos);
  EXPECT_EQ(replay("ahead", "--timedemo"), 0) << stderrText();
  EXPECT_EQ(stderrText(), "");
}

TEST_F(ReplayTest, AFeedRunsNoMorePassEndsThanItsRecordingAccountsFor) {
  ASSERT_EQ(record(kStart + kLaunch + "pass 30\nkey 6\npass 270\nkey Q\nline n\n", "flight"), 0) << stderrText();
  const std::string good = read(dir / "flight.rec");
  const auto lineOf = [&good](std::size_t at) {
    return std::to_string(std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
  };
  // The line after the check at pass 100 (`pass 99`), and the check at 200.
  const std::size_t afterCheck = good.find('\n', good.find("\ncheck 100 ") + 1) + 1;
  const std::size_t secondCheck = good.find("\ncheck 200 ") + 1;
  ASSERT_EQ(good.compare(afterCheck, 8, "pass 99\n"), 0);
  ASSERT_NE(secondCheck, 0u);
  const struct Case {
    const char* what;
    std::string text;
    std::string told;
  } cases[] = {
      // Waiting far past the next check: told at the first pass end past it.
      {"before a check", good.substr(0, afterCheck) + "wait 999999" + good.substr(afterCheck + 7),
       "replay diverged at pass 201: line " + lineOf(afterCheck) +
           " (wait 999999) goes on past pass 200, where the recording checks next"},
      // After the last check, a hundred pass ends more.
      {"after the last check", good.substr(0, secondCheck) + "wait 999999\n",
       "replay diverged at pass 201: line " + lineOf(secondCheck) +
           " (wait 999999) goes on past pass 200, 100 after the recording's last check"},
  };
  for (const Case& c : cases) {
    write(dir / "edited.rec", c.text);
    EXPECT_EQ(voranex("--headless --replay " + (dir / "edited.rec").string()), 3) << c.what;
    EXPECT_EQ(stderrText(), "voranex: " + (dir / "edited.rec").string() + ": " + c.told + "\n") << c.what;
  }
  // A count beyond what a recording holds is refused before the run.
  write(dir / "edited.rec", std::regex_replace(good, std::regex("\nkey 6\n"), "\nkey 6 100000000000\n"));
  EXPECT_EQ(voranex("--headless --replay " + (dir / "edited.rec").string()), 2);
  EXPECT_NE(stderrText().find("is damaged: line "), std::string::npos) << stderrText();
}

TEST_F(ReplayTest, ADumpAfterATakeBackShowsTheClockTheGameReads) {
  // Taken back from pass 250 to 150: the dump is the straight flight's, clock and all.
  const std::string keys = kStart + kLaunch + "key C\npass 100\nkey 6\npass 5\nkey 4\n";
  ASSERT_EQ(record(keys + "pass 245\nback\npass 30\ndump after\nkey Q\nline n\n", "back"), 0) << stderrText();
  const std::string back = read(dir / "play" / "after.json");
  ASSERT_EQ(record(keys + "pass 145\npass 30\ndump after\nkey Q\nline n\n", "straight"), 0) << stderrText();
  const std::string straight = read(dir / "play" / "after.json");
  EXPECT_NE(straight.find("\"clock\": \"12:00:"), std::string::npos) << straight;
  EXPECT_EQ(back, straight);
}

// A scripted run with keys typed besides, as a player types them in the
// window: at given yields before the script acts, and at random frames and
// waits. It notes the yields, the keys the program takes, and the state's
// hash where the run ends.
class TypingRun final : public HeadlessBackend {
 public:
  TypingRun(HeadlessOptions options, std::map<std::size_t, std::string> typeAt, std::uint64_t seed = 0)
      : HeadlessBackend(std::move(options)), typeAt_(std::move(typeAt)), random_(seed), typesAtRandom_(seed != 0) {}
  struct Taken {
    char key;
    bool lineInput;
    std::size_t yieldsBefore;
  };
  std::vector<YieldEvent> yields;
  std::vector<Taken> taken;
  std::uint64_t endHash = 0;

  void attach(Platform& platform) override {
    platform_ = &platform;
    HeadlessBackend::attach(platform);
  }
  void yield(const YieldEvent& event) override {
    const auto typed = typeAt_.find(yields.size());
    yields.push_back(event);
    if (typed != typeAt_.end())
      for (const char key : typed->second) platform_->keyBuffer().type(key, 0);
    if (typesAtRandom_ && event.kind != YieldKind::PassEnd && chance(0.01))
      platform_->keyBuffer().type(pick("yn\r\r\r5AL9 "), 0);
    try {
      HeadlessBackend::yield(event);
    } catch (const RunEnded&) {
      endHash = hashState(*platform_).hash;
      throw;
    }
  }
  void keyTaken(char key, bool lineInput) override { taken.push_back({key, lineInput, yields.size()}); }
  int programFinished() override {
    endHash = hashState(*platform_).hash;
    return HeadlessBackend::programFinished();
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
  char pick(std::string_view from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  }

 private:
  Platform* platform_ = nullptr;
  std::map<std::size_t, std::string> typeAt_;
  std::mt19937_64 random_;
  bool typesAtRandom_;
};

class ExactReplayTest : public ReplayTest {
 protected:
  struct Flown {
    int status = 0;
    std::uint64_t endHash = 0;
    std::vector<YieldEvent> yields;
    std::vector<TypingRun::Taken> taken;
  };
  // Flies `script` in a fresh folder, recorded into dir/run.rec.
  Flown fly(const std::string& script, std::map<std::size_t, std::string> typeAt, std::uint64_t seed = 0) {
    fs::remove_all(dir / "play");
    fs::create_directories(dir / "play");
    HeadlessOptions options;
    options.script = std::get<std::vector<ScriptCommand>>(parseScript(script));
    options.outDirectory = dir / "out";
    options.maxPasses = 2000;
    options.maxYields = 4000;
    TypingRun run(std::move(options), std::move(typeAt), seed);
    RecordedRunOptions recorded;
    recorded.file = dir / "run.rec";
    Flown flown;
    flown.status = runRecorded(run, FileLocator(dir / "play", fs::path(VORANEX_BUILD_DATA_DIR)), recorded);
    flown.endHash = run.endHash;
    flown.yields = std::move(run.yields);
    flown.taken = std::move(run.taken);
    return flown;
  }
  ReplayOutcome replayRun() {
    ReplayOptions options;
    options.file = dir / "run.rec";
    options.dataDirectory = fs::path(VORANEX_BUILD_DATA_DIR);
    return replayRecording(options);
  }
  // The yield of the `n`th line prompt (from 1) of a run.
  static std::size_t promptAt(const std::vector<YieldEvent>& yields, int n) {
    for (std::size_t i = 0; i < yields.size(); ++i)
      if (yields[i].kind == YieldKind::LineWait && yields[i].linePrompt && --n == 0) return i;
    return yields.size();
  }
};

// Replies typed before their questions, as keys pressed while a picture
// stands: all of it, or its first key and the rest after the prompt.
TEST_F(ExactReplayTest, EveryPlacementOfAReplyAroundItsPromptReplays) {
  std::string crash = read(fs::path(VORANEX_SOURCE_DIR) / "tests" / "flights" / "crash-gear.txt");
  crash.resize(crash.rfind("prompt\n"));
  const struct Question {
    const char* what;
    std::string before;
    int prompt;         // its line prompt's number in the run
    std::string reply;  // without its ENTER
    bool drains;        // the game empties the type-ahead buffer before it asks
  } questions[] = {
      {"the start question", "", 1, "I", true},
      {"the crash report", crash, 5, "ok", true},
      {"the play-again question after the splash", kStart + "key 9 40\nkey L\n", 5, "y", false},
  };
  const struct Placement {
    const char* what;
    // Keys typed at yields from the prompt's (-1: the yield before it); $ is
    // the reply but its first key, then ENTER.
    std::vector<std::pair<int, std::string>> typed;
  } placements[] = {
      {"all of it typed ahead", {{-1, "*$"}}},
      {"a key typed ahead, the rest at the prompt", {{-1, "*"}, {0, "$"}}},
      {"a key typed ahead, the rest two yields after the prompt", {{-1, "*"}, {2, "$"}}},
      {"a key typed ahead, the rest a key a yield", {{-1, "*"}, {0, "1"}, {1, "2"}, {2, "3"}}},
      {"all of it at the prompt", {{0, "*$"}}},
  };
  for (const Question& q : questions) {
    const Flown dry = fly(q.before + "wait 3000\n", {});
    const std::size_t prompt = promptAt(dry.yields, q.prompt);
    ASSERT_LT(prompt, dry.yields.size()) << q.what;
    const std::string rest = q.reply.substr(1) + "\r";
    for (const Placement& p : placements) {
      SCOPED_TRACE(std::string(q.what) + ", " + p.what);
      std::map<std::size_t, std::string> typeAt;
      for (const auto& [at, what] : p.typed) {
        std::string keys;
        for (const char c : what) {
          if (c == '*') keys += q.reply[0];
          if (c == '$') keys += rest;
          const auto nth = static_cast<std::size_t>(c - '1');
          if (c >= '1' && c <= '3' && nth < rest.size()) keys += rest[nth];
        }
        typeAt[prompt + static_cast<std::size_t>(at)] += keys;
      }
      const Flown flown = fly(q.before + "wait 3000\n", typeAt);
      ASSERT_EQ(flown.status, 0);
      // The first key is the question's, taken before its prompt when it was
      // typed ahead: by line input, or drained by the game before it asks.
      const bool ahead = p.typed.front().first < 0;
      const auto first = std::find_if(flown.taken.begin(), flown.taken.end(),
                                      [&](const TypingRun::Taken& t) { return t.yieldsBefore >= prompt; });
      ASSERT_NE(first, flown.taken.end());
      EXPECT_EQ(first->key, q.reply[0]);
      EXPECT_EQ(first->lineInput, !(ahead && q.drains));
      EXPECT_EQ(first->yieldsBefore, ahead ? prompt : prompt + 1);
      const ReplayOutcome replayed = replayRun();
      EXPECT_EQ(replayed.status, 0) << read(dir / "run.rec");
      EXPECT_EQ(replayed.finalHash, flown.endHash);
    }
  }
}

// Seeded random runs, scripted and typed into at random frames and waits, as
// the window's player types: every recording replays to its end, in the
// state the run ended in.
TEST_F(ExactReplayTest, RandomRunsReplayToTheirEnd) {
  const std::vector<std::string> replies = {"", "ACE", "5", "9", "1", "n", "y", "N", "Y", "x", "12", "I"};
  const std::vector<std::string> keys = {"9", "L", "8",     "2",     "4", "6", "C", "S",   "Z",
                                         "Q", "G", "SPACE", "ENTER", "y", "n", "5", "ESC", "BACKSPACE"};
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    std::mt19937_64 random(seed);
    const auto below = [&random](std::size_t n) {
      return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::string script = below(10) < 7 ? kStart + "key 9 " + std::to_string(30 + below(15)) + "\nkey L\n" : "";
    for (std::size_t i = 0, n = 5 + below(20); i < n; ++i) {
      switch (below(9)) {
        case 0: script += "line " + replies[below(replies.size())] + "\n"; break;
        case 1:
        case 2: script += "key " + keys[below(keys.size())] + "\n"; break;
        case 3: script += "key " + keys[below(keys.size())] + " " + std::to_string(1 + below(30)) + "\n"; break;
        case 4: script += "keys " + replies[below(replies.size())] + "\n"; break;
        case 5: script += "wait " + std::to_string(1 + below(300)) + "\n"; break;
        case 6: script += "pass " + std::to_string(1 + below(100)) + "\n"; break;
        case 7: script += "prompt\n"; break;
        case 8: script += below(4) == 0 ? "back\n" : "wait 1\n"; break;
      }
    }
    script += "wait 1\n";
    SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + script);
    const Flown flown = fly(script, {}, seed);
    ASSERT_TRUE(flown.status == 0 || flown.status == 3) << flown.status;
    const ReplayOutcome replayed = replayRun();
    ASSERT_EQ(replayed.status, 0) << read(dir / "run.rec");
    EXPECT_EQ(replayed.finalHash, flown.endHash);
  }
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
