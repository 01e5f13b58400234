// The window's recordings in the player's folder: the names taken when they
// are chosen, the rotation that keeps the last of them, and what runs that
// were cut off leave (fresh files of rewrites, scratch folders) collected by
// the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/recording_names.h"
#include "app/scratch_folder.h"
#include "platform/output_files.h"
#include "tests/support/file_text.h"
#include "tests/support/test_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Drives the choosing, rotating and clean-up of recording files against real files in a fresh
// folder for each test. The fixture sets up a play folder below a root of its own, leaving room
// beside it for files that must not be touched, and checks compare the folder's whole sorted
// listing, so a file too many shows as clearly as one missing. Leftovers come from a forked child
// that is killed, since locks and half-made files have to outlive their owner's code. The scratch
// tests reuse the fixture with TMPDIR turned into the root.
class RecordingNames : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = root / "play";
    fs::create_directories(folder);
  }
  static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::vector<std::string> entries(const fs::path& in) const {
    std::vector<std::string> names;
    // A directory iterator gives entries in no set order, so the names are sorted before they are
    // compared.
    for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TestFolder folder_{"names"};
  // Initialised from `folder_`, so it has to stay declared after it.
  const fs::path root = folder_.path();
  fs::path folder;
};

TEST_F(RecordingNames, NamesChosenInTheSameSecondDifferAndTakenNamesArePassedOver) {
  const std::time_t start = 1767614400;
  const fs::path first = takeRecordingName(folder, start);
  const fs::path second = takeRecordingName(folder, start);
  const std::string stem = first.stem().string();
  EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(voranex-\d{8}-\d{6}\.rec)")));
  // The plain name counts as the first, so numbering starts at 2.
  EXPECT_EQ(second, folder / (stem + "-2.rec"));
  // Both are made when they are chosen: a run starting a moment later finds them taken.
  EXPECT_TRUE(fs::is_regular_file(first));
  EXPECT_TRUE(fs::is_regular_file(second));
  // A name another file holds, or a link to nothing, is taken too.
  put(folder / (stem + "-3.rec"), "mine");
  // `fs::exists` follows links and would say false here, so a name checked that way would look
  // free.
  fs::create_symlink(root / "nowhere.rec", folder / (stem + "-4.rec"));
  EXPECT_EQ(takeRecordingName(folder, start), folder / (stem + "-5.rec"));
  EXPECT_EQ(test::readFile(folder / (stem + "-3.rec")), "mine");
  // Nothing was created through the dangling link either.
  EXPECT_FALSE(fs::exists(root / "nowhere.rec"));
}

// What a file under a recording's name may hold.
enum class Holds { Flown, NeverFlown, Unfinished, NotARecording, HardLink, Link, Folder };

// Differs from the never-flown text by its flight, pass and check lines; both end in `stop`, which
// the unfinished one lacks.
const char* const kFlown =
    "recording 1\npace 10\nplayer none\nfields a\n# flight 1\npass 100\ncheck 100 0123 a\nstop\n";

void plant(const fs::path& path, Holds holds, const fs::path& elsewhere) {
  // The same file name outside the folder, so both kinds of link have a target whose text can be
  // checked after the rotation.
  const fs::path outside = elsewhere / path.filename();
  switch (holds) {
    case Holds::Flown: std::ofstream(path) << kFlown; break;
    case Holds::NeverFlown: std::ofstream(path) << "recording 1\npace 10\nplayer none\nfields a\nline n\nstop\n"; break;
    case Holds::Unfinished: std::ofstream(path) << "recording 1\npace 10\nplayer none\nfields a\nline\n"; break;
    case Holds::NotARecording: std::ofstream(path) << "my notes\nrecording 1\n"; break;
    case Holds::HardLink:
      std::ofstream(outside) << kFlown;
      fs::create_hard_link(outside, path);
      break;
    case Holds::Link:
      std::ofstream(outside) << kFlown;
      fs::create_symlink(outside, path);
      break;
    case Holds::Folder: fs::create_directories(path / "inside"); break;
  }
}

TEST_F(RecordingNames, TheOldestRecordingsGoByWhenTheyWereRecordedAndOnlyRecordingsGo) {
  struct Entry {
    const char* name;
    Holds holds;
  };
  const struct Case {
    const char* what;
    std::vector<Entry> entries;
    int keep;
    // In plain text order, as `entries` sorts, not in order of age: "-10" stands before "-2" here
    // although it is the newer recording. In the first case the three oldest go (20251231-235959,
    // 115959-3 and the plain 120000), leaving 2, 9 and 10.
    std::vector<std::string> left;
  } cases[] = {
      {"by the stamp, then the number as a number, the plain name first",
       {{"voranex-20260105-120000-10.rec", Holds::Flown},
        {"voranex-20260105-120000-9.rec", Holds::Flown},
        {"voranex-20260105-120000-2.rec", Holds::Flown},
        {"voranex-20260105-120000.rec", Holds::Flown},
        {"voranex-20260105-115959-3.rec", Holds::Flown},
        {"voranex-20251231-235959.rec", Holds::Flown}},
       3,
       {"voranex-20260105-120000-10.rec", "voranex-20260105-120000-2.rec", "voranex-20260105-120000-9.rec"}},
      {"runs that never flew go first, however new",
       {{"voranex-20260101-100000.rec", Holds::Flown},
        {"voranex-20260102-100000.rec", Holds::NeverFlown},
        {"voranex-20260103-100000.rec", Holds::Flown},
        {"voranex-20260104-100000.rec", Holds::NeverFlown},
        {"voranex-20260105-100000.rec", Holds::Flown}},
       3,
       {"voranex-20260101-100000.rec", "voranex-20260103-100000.rec", "voranex-20260105-100000.rec"}},
      {"then the oldest that flew",
       {{"voranex-20260101-100000.rec", Holds::Flown},
        {"voranex-20260102-100000.rec", Holds::NeverFlown},
        {"voranex-20260103-100000.rec", Holds::Flown},
        {"voranex-20260105-100000.rec", Holds::Flown}},
       2,
       {"voranex-20260103-100000.rec", "voranex-20260105-100000.rec"}},
      {"one without its end may be a run going on: it counts as one that flew",
       {{"voranex-20260101-100000.rec", Holds::Unfinished}, {"voranex-20260102-100000.rec", Holds::NeverFlown}},
       1,
       {"voranex-20260101-100000.rec"}},
      {"what is no recording of its own is neither counted nor removed",
       {{"voranex-20260101-100000.rec", Holds::NotARecording},
        {"voranex-20260101-100001.rec", Holds::HardLink},
        {"voranex-20260101-100002.rec", Holds::Link},
        {"voranex-20260101-100003.rec", Holds::Folder},
        {"voranex-best-landing.rec", Holds::Flown},
        {"voranex-20260104-100000.rec", Holds::Flown},
        {"voranex-20260105-100000.rec", Holds::Flown}},
       1,
       {"voranex-20260101-100000.rec", "voranex-20260101-100001.rec", "voranex-20260101-100002.rec",
        "voranex-20260101-100003.rec", "voranex-20260105-100000.rec", "voranex-best-landing.rec"}},
  };
  for (const Case& c : cases) {
    // Clears the outside files of the case before as well, so each case starts with nothing but
    // its own entries.
    fs::remove_all(root);
    fs::create_directories(folder);
    fs::create_directories(root / "elsewhere");
    for (const Entry& entry : c.entries) plant(folder / entry.name, entry.holds, root / "elsewhere");
    keepLastRecordings(folder, c.keep);
    EXPECT_EQ(entries(folder), c.left) << c.what;
    // Only the link cases put files here; removing or rewriting a recording through a link would
    // show in their text.
    for (const auto& kept : fs::directory_iterator(root / "elsewhere"))
      EXPECT_EQ(test::readFile(kept.path()), kFlown) << c.what;
  }
}

// Runs `leave` in a child process that is killed once it has made what it
// leaves (a run cut off while it holds its files); `leave` returns what it
// made, and so does this.
template <typename Leave>
std::string leftByAKilledRun(Leave leave) {
  int pipe[2];
  // An empty result stands for failure, which the callers' assertions catch.
  if (::pipe(pipe) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    // The newline ends the message, so an empty result still reaches the parent; what `leave`
    // returns must hold no newline itself.
    const std::string made = leave() + "\n";
    // `_exit` skips the destructors and exit handlers the child inherited from the test program.
    if (::write(pipe[1], made.data(), made.size()) != static_cast<ssize_t>(made.size())) ::_exit(1);
    // Never returns, so nothing is cleaned up in the child and its files stay open until SIGKILL.
    for (;;) ::pause();
  }
  ::close(pipe[1]);
  // Read a byte at a time up to the newline. With the parent's own write end closed, a child that
  // exits without writing gives end of file instead of a wait without end.
  std::string made;
  char c = 0;
  while (::read(pipe[0], &c, 1) == 1 && c != '\n') made += c;
  ::close(pipe[0]);
  ::kill(child, SIGKILL);
  // Once the child is reaped its descriptors are closed, so its locks are gone before the caller
  // goes on.
  int status = 0;
  ::waitpid(child, &status, 0);
  return made;
}

TEST_F(RecordingNames, TheFreshFileOfARewriteCutOffGoesWhenTheNextNameIsChosen) {
  const std::string killed = leftByAKilledRun([&] {
    static ReplacingFile rewrite;  // held open until the kill
    std::string problem;
    // The empty string makes the assertion on "made" fail in the parent.
    if (!rewrite.open(folder / "voranex-20260105-120000.rec", &problem)) return std::string();
    rewrite.append("recording 1\n");
    return std::string("made");
  });
  ASSERT_EQ(killed, "made");
  ASSERT_EQ(entries(folder).size(), 1u);
  // The target itself does not exist yet, only the fresh file named after it.
  ASSERT_NE(entries(folder)[0].find(".rec.new-"), std::string::npos);
  // One that a live writer holds (another open of it holds its lock), and
  // another target's, stay.
  put(folder / "voranex-20260105-130000.rec.new-live00", "being written");
  // `flock` belongs to the open file, not to the process, so another open in this same process is
  // refused too. The descriptor has to stay open until the folder has been compared.
  const int live = ::open((folder / "voranex-20260105-130000.rec.new-live00").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  put(folder / "PLAYER.DAT.new-dead00", "the record's own next write removes it");
  const fs::path fresh = takeRecordingNameAndRotate(folder);
  std::vector<std::string> left = {"PLAYER.DAT.new-dead00", fresh.filename().string(),
                                   "voranex-20260105-130000.rec.new-live00"};
  // The new name carries the current time, so its place among the others is not known beforehand.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(entries(folder), left);
  ::close(live);
}

// Points TMPDIR at a folder under the test's root, so that the collector finds only what the test
// put there, and puts the old value back afterwards.
class ScratchLeftovers : public RecordingNames {
 protected:
  void SetUp() override {
    RecordingNames::SetUp();
    const char* was = std::getenv("TMPDIR");
    // Copied, because the `setenv` below may invalidate the pointer `getenv` gave.
    if (was != nullptr) tmpdirWas = was;
    fs::create_directories(root / "tmp");
    ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  void TearDown() override {
    if (tmpdirWas) {
      ::setenv("TMPDIR", tmpdirWas->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    RecordingNames::TearDown();
  }
  // Empty when TMPDIR was not set, which differs from set to an empty string: the first is unset
  // again, the second restored.
  std::optional<std::string> tmpdirWas;
};

TEST_F(ScratchLeftovers, AScratchFolderIsRemovedOnlyOnceNoLiveRunHoldsIt) {
  const std::string killed = leftByAKilledRun([] {
    // Static, so that it outlives the lambda's return and is still held when the kill comes.
    static ScratchFolder scratch;
    std::string problem;
    if (!scratch.make(problem)) return std::string();
    std::ofstream(scratch.path() / "PLAYER.DAT") << "a copy of the record";
    return scratch.path().string();
  });
  ASSERT_FALSE(killed.empty());
  ASSERT_TRUE(fs::exists(fs::path(killed) / "PLAYER.DAT"));
  // One in use here: another open of it, as a collector makes, finds it locked.
  ScratchFolder live;
  std::string problem;
  ASSERT_TRUE(live.make(problem)) << problem;
  // Makes sure the live folder lies where the collector looks; otherwise its survival would prove
  // nothing.
  ASSERT_EQ(live.path().parent_path(), root / "tmp");
  // One the program left before it locked them; others that only look alike.
  const fs::path tmp = root / "tmp";
  // Holds a folder of its own, so removal has to be recursive.
  fs::create_directories(tmp / "voranex-replay-Ab12Cd" / "inside");
  // Its ending is longer than the six characters of the others, and it is formed like the folders
  // the replay tests make for themselves.
  fs::create_directories(tmp / "voranex-replay-12345-ATestsOwn");
  // The name fits, but it is a file and no folder.
  put(tmp / "voranex-replay-zzzzzz", "a file");
  fs::create_directories(root / "elsewhere");
  put(root / "elsewhere" / "kept", "kept");
  // A collector that followed this link would empty the folder it points to.
  fs::create_symlink(root / "elsewhere", tmp / "voranex-replay-Lnk123");
  removeScratchLeftovers();
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_FALSE(fs::exists(tmp / "voranex-replay-Ab12Cd"));
  EXPECT_TRUE(fs::is_directory(live.path()));
  EXPECT_TRUE(fs::is_directory(tmp / "voranex-replay-12345-ATestsOwn"));
  EXPECT_EQ(test::readFile(tmp / "voranex-replay-zzzzzz"), "a file");
  EXPECT_EQ(test::readFile(root / "elsewhere" / "kept"), "kept");
  // With the live folder removed by its owner, exactly the three lookalikes remain, the link
  // itself among them.
  live.remove();
  EXPECT_EQ(entries(tmp), (std::vector<std::string>{"voranex-replay-12345-ATestsOwn", "voranex-replay-Lnk123",
                                                    "voranex-replay-zzzzzz"}));
}

}  // namespace
}  // namespace vx
