/*
 * Runs the file-writing helpers against a real folder under the system's temp directory and checks
 * both what they return and what is left on disk. One-shot writes go through writeFileAtomically,
 * line-by-line ones through OutputFile, and piecewise ones through ReplacingFile, which shows its
 * result at commit. The remaining tests cover the sweep of leftover fresh files, creation under a
 * free name and the lock beside a file. Failures come back as a false or negative result with a
 * message or errno, so the tests compare message text as well as file contents. Counting the
 * folder's entries shows whether a fresh file was left behind.
 */
#include "platform/output_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/file_size_limit.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Gives a test its own empty folder, named by process id and test name so that tests running side
// by side do not meet. The entry counts in the tests rely on nothing else being written there.
class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("voranex-outputs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a stopped run with the same process id would upset the entry counts, so it
    // goes first.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    // Removing entries needs write permission on the folder that holds them, so the owner's rights
    // are put back on root before the removal.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // bytes are on disk before the next line of a test.
  static void put(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Counts direct children without descending: a folder with files inside is one entry, and so is
  // a link, even a dangling one.
  std::size_t entries(const fs::path& folder) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  fs::path root;
};

// What may stand where an output goes, and what must then be said; each is
// refused and left exactly as it was.
struct Hazard {
  const char* name;
  // Called with nothing standing at out yet; root is passed too because some hazards need a second
  // entry beside it.
  std::function<void(const fs::path& out, const fs::path& root)> plant;
  // A fragment looked for in the message, not the whole of it, since the message also holds the
  // path.
  const char* told;
};

// Binding is what creates the socket's name on disk. Closing the descriptor does not remove that
// name, so the socket is still there for the test with nobody listening.
void bindSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

const Hazard kHazards[] = {
    {"folder", [](const fs::path& out, const fs::path&) { fs::create_directories(out / "inside"); },
     "is a folder, not a file"},
    {"fifo", [](const fs::path& out, const fs::path&) { ASSERT_EQ(::mkfifo(out.c_str(), 0644), 0); }, "is a fifo"},
    {"socket", [](const fs::path& out, const fs::path&) { bindSocket(out); }, "is a socket"},
    {"link to a device", [](const fs::path& out, const fs::path&) { fs::create_symlink("/dev/null", out); },
     "(a link to /dev/null) is a device"},
    {"link to a folder",
     [](const fs::path& out, const fs::path& root) {
       fs::create_directories(root / "elsewhere");
       fs::create_symlink(root / "elsewhere", out);
     },
     "is a folder"},
    {"dangling link",
     [](const fs::path& out, const fs::path& root) { fs::create_symlink(root / "nowhere" / "made", out); },
     "which is not there"},
    {"loop of links",
     [](const fs::path& out, const fs::path& root) {
       // Making a link does not check its target, so the first may point at out before out exists.
       // The second closes the circle, and resolving either one never reaches a file.
       fs::create_symlink(root / "loop", out);
       fs::create_symlink(out, root / "loop");
     },
     "is a loop of links"},
};

// Puts both writers before the same hazard in turn. The atomic write goes first and must leave the
// hazard standing, or OutputFile would meet something else.
TEST_F(OutputFiles, WhatIsNoRegularFileIsRefusedNamedAndLeftAsItIs) {
  for (const Hazard& hazard : kHazards) {
    SCOPED_TRACE(hazard.name);
    // Hazards share the names out.bin and elsewhere, so the folder is emptied between them; a
    // leftover would also spoil the count at the end.
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path out = root / "out.bin";
    hazard.plant(out, root);
    // symlink_status looks at the entry itself, so a link counts as a link. Following it would
    // report the device or folder behind it and miss a link that was replaced by a file.
    const auto before = fs::symlink_status(out).type();

    std::string problem;
    EXPECT_FALSE(writeFileAtomically(out, "bytes", &problem));
    EXPECT_NE(problem.find(out.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(hazard.told), std::string::npos) << problem;
    EXPECT_NE(problem.find("it is left as it is"), std::string::npos) << problem;

    // A refusal shows at the first write, with the reason in problem(). It then sticks: the later
    // write and the close fail too.
    OutputFile log(out, OutputStart::Emptied);
    EXPECT_FALSE(log.write("line\n"));  // never blocks on the fifo
    ASSERT_TRUE(log.problem());
    EXPECT_NE(log.problem()->find(hazard.told), std::string::npos) << *log.problem();
    EXPECT_FALSE(log.write("more\n"));
    EXPECT_FALSE(log.close());

    EXPECT_EQ(fs::symlink_status(out).type(), before);
    // For the dangling link, the missing folder in its target path must not be created on the way.
    EXPECT_FALSE(fs::exists(root / "nowhere"));
    // One entry for out, plus one where the hazard planted a companion: a fifo gives 1 + 0, the
    // loop of links 1 + 1. Anything above that would be a fresh file left by a refused write.
    EXPECT_EQ(entries(root), 1u + (fs::exists(root / "elsewhere") || fs::is_symlink(root / "loop")));
  }
}

TEST_F(OutputFiles, ALinkTheUserMadeIsWrittenThroughAndKept) {
  fs::create_directories(root / "kept");
  put(root / "kept" / "file", "old");
  // The target is relative and is resolved from the link's own folder, so a writer that resolves
  // it from the working directory would miss the file.
  fs::create_symlink("kept/file", root / "out");
  std::string problem;
  ASSERT_TRUE(writeFileAtomically(root / "out", "new", &problem)) << problem;
  EXPECT_TRUE(fs::is_symlink(root / "out"));
  EXPECT_EQ(read(root / "kept" / "file"), "new");

  fs::create_symlink("kept/log", root / "log");
  // The old text is longer than the new line, so a start that failed to empty the file would leave
  // a tail behind "one\n".
  put(root / "kept" / "log", "old and long");
  OutputFile log(root / "log", OutputStart::Emptied);
  ASSERT_TRUE(log.write("one\n"));
  ASSERT_TRUE(log.close()) << *log.problem();
  EXPECT_EQ(read(root / "kept" / "log"), "one\n");
  EXPECT_TRUE(fs::is_symlink(root / "log"));

  // The same link opened for appending adds after what the first log wrote, again in the target
  // and not in place of the link.
  OutputFile appended(root / "log", OutputStart::Appended);
  ASSERT_TRUE(appended.write("two\n"));
  ASSERT_TRUE(appended.close());
  EXPECT_EQ(read(root / "kept" / "log"), "one\ntwo\n");
}

// Both writers are tried on a file of mode 0400, and the expected result depends on the effective
// user, since the system lets root write regardless of the mode.
TEST_F(OutputFiles, AReadOnlyFileIsRefusedUnlessTheUserMayWriteIt) {
  put(root / "out", "old");
  fs::permissions(root / "out", fs::perms::owner_read);
  std::string problem;
  const bool written = writeFileAtomically(root / "out", "new", &problem);
  OutputFile log(root / "out", OutputStart::Appended);
  if (::geteuid() == 0) {
    // Root may write any file, as with every other tool.
    EXPECT_TRUE(written) << problem;
    EXPECT_EQ(read(root / "out"), "new");
    // The new content carries the old file's permissions: replacing it must not make a read-only
    // file writable.
    EXPECT_EQ(fs::status(root / "out").permissions(), fs::perms::owner_read);
  } else {
    EXPECT_FALSE(written);
    EXPECT_NE(problem.find("is read-only"), std::string::npos) << problem;
    EXPECT_EQ(read(root / "out"), "old");
    EXPECT_FALSE(log.write("x"));
    EXPECT_NE(log.problem()->find("is read-only"), std::string::npos);
  }
}

using test::FileSizeLimit;

TEST_F(OutputFiles, AWriteThatDoesNotFitIsToldNamingTheFileAndLeavesTheOldOne) {
  put(root / "out", "old");
  std::string problem;
  {
    // The limit lives in its own block so that it covers the write under test and not the checks
    // after it.
    const FileSizeLimit limit(10);
    EXPECT_FALSE(writeFileAtomically(root / "out", std::string(100, 'x'), &problem));
  }
  EXPECT_EQ(problem, (root / "out").string() + " cannot be written (writing): File too large");
  EXPECT_EQ(read(root / "out"), "old");
  // The one entry is the old file; the fresh file that could not be filled has been removed.
  EXPECT_EQ(entries(root), 1u);

  OutputFile log(root / "log", OutputStart::Emptied);
  {
    const FileSizeLimit limit(10);
    // Six bytes fit under the limit of 10; the next six would bring the file to 12.
    EXPECT_TRUE(log.write("12345\n"));
    EXPECT_FALSE(log.write("67890\n"));
  }
  EXPECT_EQ(*log.problem(), (root / "log").string() + " cannot be written: File too large");
  EXPECT_FALSE(log.write("more\n"));  // nothing more after a failure
  EXPECT_FALSE(log.close());
}

// A write that does not fit is taken back whole: the file keeps only whole
// pieces of what it was given (a recording its whole lines), in either start.
TEST_F(OutputFiles, AWholeWriteThatDoesNotFitLeavesTheFileAsItWasBefore) {
  put(root / "appended", "old\n");
  for (const auto& [name, start, before] :
       {std::tuple{"emptied", OutputStart::Emptied, ""}, {"appended", OutputStart::Appended, "old\n"}}) {
    OutputFile out(root / name, start);
    {
      const FileSizeLimit limit(16);
      EXPECT_TRUE(out.writeWhole("line 1\n"));
      EXPECT_FALSE(out.writeWhole("line 2\nline 3\n"));  // half of it would fit
    }
    EXPECT_EQ(*out.problem(), (root / name).string() + " cannot be written: File too large");
    EXPECT_FALSE(out.writeWhole("more\n"));
    EXPECT_FALSE(out.close());
    EXPECT_EQ(read(root / name), std::string(before) + "line 1\n") << name;
  }
}

TEST_F(OutputFiles, APieceWiseFileAppearsWholeAtItsCommitOrNotAtAll) {
  put(root / "out.wav", "old");
  {
    ReplacingFile file;
    std::string problem;
    ASSERT_TRUE(file.open(root / "out.wav", &problem)) << problem;
    ASSERT_TRUE(file.append("HEADxxxx"));
    // Overwrites four bytes from offset 4 without moving the end: "HEADxxxx" becomes "HEADdata".
    ASSERT_TRUE(file.writeAt(4, "data"));
    EXPECT_EQ(read(root / "out.wav"), "old");
    EXPECT_EQ(entries(root), 2u);  // the fresh file beside it
    ASSERT_TRUE(file.commit(&problem)) << problem;
  }
  EXPECT_EQ(read(root / "out.wav"), "HEADdata");
  {
    // Goes out of scope without a commit, which drops its fresh file and leaves the target alone.
    ReplacingFile abandoned;
    std::string problem;
    ASSERT_TRUE(abandoned.open(root / "out.wav", &problem));
    abandoned.append("never");
  }
  EXPECT_EQ(read(root / "out.wav"), "HEADdata");
  EXPECT_EQ(entries(root), 1u);
}

TEST_F(OutputFiles, ALeftoverIsRemovedOnlyWhenNoLiveWriterHoldsIt) {
  // A leftover's name is its target's name, then ".new-" and six characters; writing the same
  // target looks for such names.
  put(root / "PLAYER.DAT.new-dead00", "left by a kill");
  put(root / "PLAYER.DAT.new-live00", "being written");
  // Another open of the file holds its lock, as a writer in another run does.
  const int live = ::open((root / "PLAYER.DAT.new-live00").c_str(), O_RDONLY);
  // flock belongs to the open file, not to the process, so this descriptor conflicts with another
  // open made by the code under test in the same process.
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  std::string problem;
  ASSERT_TRUE(writeFileAtomically(root / "PLAYER.DAT", " 0 \r\n", &problem)) << problem;
  EXPECT_FALSE(fs::exists(root / "PLAYER.DAT.new-dead00"));
  EXPECT_TRUE(fs::exists(root / "PLAYER.DAT.new-live00"));
  ::close(live);
  // Closing the descriptor let go of the lock, so the same leftover now counts as dead and the
  // next write takes it away.
  ASSERT_TRUE(writeFileAtomically(root / "PLAYER.DAT", " 0 \r\n", &problem)) << problem;
  EXPECT_FALSE(fs::exists(root / "PLAYER.DAT.new-live00"));
}

// Leftovers of targets that are never written again are removed by their
// targets' names, under the same rule: only those no live writer holds.
TEST_F(OutputFiles, LeftoversAreRemovedByTheirTargetsNamesOnlyWhenNoLiveWriterHoldsThem) {
  // Two of these match and are free. The others stay for one reason each: a held lock, a target
  // the predicate turns down, a tail of four characters instead of six, and ".old-" in place of
  // ".new-".
  for (const char* name : {"a.rec.new-dead00", "b.rec.new-dead00", "a.rec.new-live00", "c.txt.new-dead00",
                           "a.rec.new-dead", "a.rec.old-dead00"})
    put(root / name, "left");
  // The link's own name matches, so the link goes, but the file it points to must stay.
  fs::create_symlink(root / "elsewhere", root / "b.rec.new-link00");
  put(root / "elsewhere", "kept");
  const int live = ::open((root / "a.rec.new-live00").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  // The predicate is given the target's name with the tail cut off: "a.rec" for
  // "a.rec.new-dead00". The full name would not end with ".rec".
  removeWriteLeftovers(root, [](std::string_view target) { return target.ends_with(".rec"); });
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(root)) left.push_back(entry.path().filename().string());
  // A directory is listed in no promised order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.rec.new-dead", "a.rec.new-live00", "a.rec.old-dead00",
                                            "c.txt.new-dead00", "elsewhere"}));
  EXPECT_EQ(read(root / "elsewhere"), "kept");
  ::close(live);
}

TEST_F(OutputFiles, ANewFileIsMadeOnlyUnderAFreeNameAndNeverThroughALink) {
  put(root / "taken", "kept");
  fs::create_symlink(root / "elsewhere", root / "dangling");
  EXPECT_LT(createNewFile(root / "taken"), 0);
  // errno is read straight after the failed call, before another call can change it.
  EXPECT_EQ(errno, EEXIST);
  // The link leads nowhere, yet its name is taken. Following it would create "elsewhere", which is
  // checked below.
  EXPECT_LT(createNewFile(root / "dangling"), 0);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(fs::exists(root / "elsewhere"));
  const int fd = createNewFile(root / "free");
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(writeAndClose(fd, "shot"));
  EXPECT_EQ(read(root / "free"), "shot");
  EXPECT_EQ(read(root / "taken"), "kept");
}

TEST_F(OutputFiles, ALockIsHeldByOneHolderAtATimeAndGoesWithIt) {
  put(root / "PLAYER.DAT", " 0 \r\n");
  std::string problem;
  // Two locks in one process exclude each other just as two runs would, so no second process is
  // needed.
  FileLock first, second;
  EXPECT_EQ(first.take(root / "PLAYER.DAT", &problem), FileLock::Outcome::Held) << problem;
  EXPECT_TRUE(fs::exists(root / "PLAYER.DAT.lock"));
  EXPECT_EQ(second.take(root / "PLAYER.DAT", &problem), FileLock::Outcome::HeldElsewhere);
  EXPECT_FALSE(second.held());
  first.release();
  // The lock file lasts as long as the holding, so a release removes it from beside the record.
  EXPECT_FALSE(fs::exists(root / "PLAYER.DAT.lock"));
  EXPECT_EQ(second.take(root / "PLAYER.DAT", &problem), FileLock::Outcome::Held) << problem;
  EXPECT_TRUE(second.held());
  EXPECT_EQ(first.take(root / "PLAYER.DAT", &problem), FileLock::Outcome::HeldElsewhere);

  // A folder where nothing can be made: nothing is locked, and that is said.
  if (::geteuid() != 0) {
    fs::create_directories(root / "closed");
    // Without write permission the folder can be entered and listed but takes no new file, so the
    // lock file cannot be made. That is told apart from a lock that somebody else holds.
    fs::permissions(root / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    FileLock none;
    EXPECT_EQ(none.take(root / "closed" / "PLAYER.DAT", &problem), FileLock::Outcome::Unavailable);
    EXPECT_NE(problem.find("PLAYER.DAT.lock"), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace vx
