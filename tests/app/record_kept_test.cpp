// The pilot record is never lost through the recording features: a
// recording never lands on a file the run reads, a replay never touches a
// record it did not make, and a run keeps (or keeps not) the record through
// every flight it takes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/recorded_run.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "tests/support/test_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

const std::string kPilot = " 1 \r\nACE\r\nCAPTAIN\r\n 7\r\n";
// A flight of a known pilot: a launch, the flight taken back, quit.
const std::string kFlightTakenBack =
    "line\nline 5\nline n\nkey 9 41\nkey L\npass 200\nback\npass 10\nkey Q\nprompt\nline n\n";

class RecordKept : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "play");
    fs::create_directories(dir / "out");
    write(dir / "play" / "PLAYER.DAT", kPilot);
  }

  int voranex(const std::string& arguments) {
    const std::string command = std::string(VORANEX_PROGRAM) + " --data " + VORANEX_BUILD_DATA_DIR + " " + arguments +
                                " >" + (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int fly(const std::string& script, const std::string& more) {
    write(dir / "script.txt", script);
    return voranex("--headless --script " + (dir / "script.txt").string() + " --dir " + (dir / "play").string() +
                   " --out " + (dir / "out").string() + " " + more);
  }
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string stderrText() { return read(dir / "stderr.txt"); }
  test::TestFolder folder_{"kept"};
  const fs::path dir = folder_.path();
};

TEST_F(RecordKept, ARecordingThatWouldLandOnWhatTheRunReadsOrCannotBeWrittenIsRefusedFirst) {
  fs::create_directories(dir / "a-folder");
  ASSERT_EQ(::mkfifo((dir / "a-fifo").c_str(), 0644), 0);
  fs::create_symlink(dir / "play" / "PLAYER.DAT", dir / "record-link");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  const std::string script = (dir / "script.txt").string();
  const struct Case {
    std::string record;
    std::string more;  // other options
    int status;
    std::string told;
  } cases[] = {
      {(dir / "play" / "PLAYER.DAT").string(), "", 2, "is the pilot record the run reads"},
      {(dir / "record-link").string(), "", 2, "is the pilot record the run reads"},
      {(dir / "play" / "PLAYER.DAT.lock").string(), "", 2, "is the pilot record's lock"},
      {script, "", 2, "is the script the run reads"},
      {(dir / "play" / "COCKPIT.").string(), "", 2, "is a picture the run reads"},
      {std::string(VORANEX_BUILD_DATA_DIR) + "/NW", "", 2, "is a sector map the run reads"},
      {(dir / "out.wav").string(), "--wav " + (dir / "out.wav").string(), 2, "is the recording as well"},
      {(dir / "a-folder").string(), "", 1, "is a folder, not a file"},
      {(dir / "a-fifo").string(), "", 1, "is a fifo, not a regular file"},
      {"/dev/null", "", 1, "not a regular file"},
      {(dir / "dangling").string(), "", 1, "which is not there"},
      {(dir / "no-folder" / "r.rec").string(), "", 1, "is not a folder"},
      {"''", "", 2, "--record takes a name, not an empty one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(fly("line\nline 5\nline n\nkey L\nprompt\nline n\n", "--record " + c.record + " " + c.more), c.status);
    const std::string told = stderrText();
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), kPilot);
    EXPECT_EQ(fs::directory_iterator(dir / "out"), fs::directory_iterator()) << "the run started";
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_FALSE(fs::exists(dir / "out.wav"));
  EXPECT_TRUE(fs::is_empty(dir / "a-folder"));
  // A file not made yet is the file all the same, however its name is
  // spelled: a bare name in the folder the run is in among them.
  fs::remove(dir / "play" / "PLAYER.DAT");
  EXPECT_EQ(fly("line\n", "--record " + (dir / "play" / "PLAYER.DAT").string()), 2);
  for (const char* bare : {"PLAYER.DAT", "PLAYER.DAT.lock", "SE", "COCKPIT."}) {
    write(dir / "script.txt", "line\n");
    const std::string command = "cd " + (dir / "play").string() + " && " + VORANEX_PROGRAM + " --data " +
                                VORANEX_BUILD_DATA_DIR + " --headless --script " + (dir / "script.txt").string() +
                                " --dir . --record " + bare + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << bare;
    EXPECT_NE(stderrText().find(std::string("--record ") + bare + " is "), std::string::npos) << stderrText();
  }
  EXPECT_TRUE(fs::is_empty(dir / "play"));
}

TEST_F(RecordKept, ARecordingThatFailsOnTheWayFailsTheRun) {
  // Files of at most 3 KiB (the recording's header is longer), the signal of
  // a file grown too large ignored, so that the write fails as on a full disk.
  write(dir / "script.txt", "line\nline 5\nline n\nkey L\nprompt\nline n\n");
  const std::string command = "sh -c \"trap '' XFSZ; ulimit -f 3; exec " + std::string(VORANEX_PROGRAM) + " --data " +
                              VORANEX_BUILD_DATA_DIR + " --headless --script " + (dir / "script.txt").string() +
                              " --dir " + (dir / "play").string() + " --out " + (dir / "out").string() + " --record " +
                              (dir / "flight.rec").string() + "\" 2>" + (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << stderrText();
  EXPECT_NE(stderrText().find("flight.rec cannot be written: File too large"), std::string::npos) << stderrText();
  EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), kPilot);
}

TEST_F(RecordKept, AReplayNeverTouchesTheRecordOfTheFolderItIsGiven) {
  ASSERT_EQ(fly("line\nline 5\nline n\nkey L\nprompt\nline n\n", "--record " + (dir / "flight.rec").string()), 0)
      << stderrText();
  const std::string recorded = read(dir / "flight.rec");
  const auto playerLine = recorded.find("\nplayer ");
  ASSERT_NE(playerLine, std::string::npos);
  const auto playerEnd = recorded.find('\n', playerLine + 1);
  // Each start the recording may say the record had, into a folder whose
  // record another run holds; a dump asked for lands in the folder.
  for (const std::string player : {"player none", "player unreadable", "player \" 0 \\r\\n\""}) {
    SCOPED_TRACE(player);
    std::string edited = recorded;
    edited.replace(playerLine + 1, playerEnd - playerLine - 1, player);
    const auto fields = edited.find("\nfields ");
    edited.insert(edited.find('\n', fields + 1) + 1, "dump start\n");
    write(dir / "edited.rec", edited);
    FileLock otherRun;
    ASSERT_EQ(otherRun.take(dir / "play" / "PLAYER.DAT", nullptr), FileLock::Outcome::Held);
    const int status =
        voranex("--headless --replay " + (dir / "edited.rec").string() + " --dir " + (dir / "play").string());
    // With no pilot at its start the replay asks the name where the recorded
    // run did not: it diverges, after its dump.
    EXPECT_EQ(status, 3) << stderrText();
    EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), kPilot);
    EXPECT_TRUE(fs::is_regular_file(dir / "play" / "PLAYER.DAT"));
    EXPECT_TRUE(otherRun.held());
    EXPECT_TRUE(fs::exists(dir / "play" / "PLAYER.DAT.lock"));
    EXPECT_TRUE(fs::exists(dir / "play" / "start.json"));
    fs::remove(dir / "play" / "start.json");
  }
  // The recording as made replays, its record untouched.
  EXPECT_EQ(voranex("--headless --replay " + (dir / "flight.rec").string() + " --dir " + (dir / "play").string()), 0)
      << stderrText();
  EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), kPilot);
  EXPECT_EQ(voranex("--headless --replay " + (dir / "flight.rec").string() + " --dir ''"), 2);
  EXPECT_NE(stderrText().find("--dir takes a name, not an empty one"), std::string::npos) << stderrText();
}

TEST_F(RecordKept, ARunThatKeepsNoRecordKeepsNoneThroughATakeBackAndItsRecordingReplays) {
  FileLock firstRun;
  ASSERT_EQ(firstRun.take(dir / "play" / "PLAYER.DAT", nullptr), FileLock::Outcome::Held);
  ASSERT_EQ(fly("line\nline BOB\n" + kFlightTakenBack.substr(5), "--record " + (dir / "second.rec").string()), 0)
      << stderrText();
  EXPECT_NE(stderrText().find("PLAYER.DAT is in use by another run of the program"), std::string::npos) << stderrText();
  EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), kPilot);
  EXPECT_NE(read(dir / "second.rec").find("\nrecord elsewhere\n"), std::string::npos);
  firstRun.release();
  // Replayed where nobody holds the record, it is the run that kept none.
  EXPECT_EQ(voranex("--headless --replay " + (dir / "second.rec").string()), 0) << stderrText();
  EXPECT_EQ(read(dir / "play" / "PLAYER.DAT"), kPilot);
}

// The scripted run, watching the record's lock file at every yield: the file
// the run locked at its start must stay locked and named until the run ends.
class LockWatchingBackend : public HeadlessBackend {
 public:
  LockWatchingBackend(HeadlessOptions options, fs::path lock) : HeadlessBackend(std::move(options)), lock_(lock) {}
  ~LockWatchingBackend() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void yield(const YieldEvent& event) override {
    watch();
    HeadlessBackend::yield(event);
  }
  void flightTakenBack(const YieldEvent& at) override {
    ++takenBack;
    watch();
    HeadlessBackend::flightTakenBack(at);
  }
  int takenBack = 0;
  int lost = 0;  // yields at which the lock first taken was no longer the one named

 private:
  void watch() {
    if (fd_ < 0) {
      fd_ = ::open(lock_.c_str(), O_RDONLY | O_CLOEXEC);
      return;
    }
    struct stat held {
    }, named{};
    if (::fstat(fd_, &held) != 0 || ::stat(lock_.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_nlink == 0)
      ++lost;
  }
  fs::path lock_;
  int fd_ = -1;
};

TEST_F(RecordKept, TheRecordStaysLockedThroughEveryFlightTakenBack) {
  auto parsed = parseScript(std::string(kFlightTakenBack).insert(kFlightTakenBack.find("pass 10"), "pass 50\nback\n"));
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  HeadlessOptions options;
  options.script = std::get<std::vector<ScriptCommand>>(std::move(parsed));
  options.outDirectory = dir / "out";
  LockWatchingBackend backend(std::move(options), dir / "play" / "PLAYER.DAT.lock");
  const FileLocator files(dir / "play", fs::path(VORANEX_BUILD_DATA_DIR));
  EXPECT_EQ(runRecorded(backend, files, RecordedRunOptions{}), 0);
  EXPECT_EQ(backend.takenBack, 2);
  EXPECT_EQ(backend.lost, 0);
  EXPECT_FALSE(fs::exists(dir / "play" / "PLAYER.DAT.lock")) << "the lock goes with the run";
}

}  // namespace
}  // namespace vx
