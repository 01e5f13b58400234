/*
 * Checks how text files are found, read and replaced, on real files in a scratch folder made anew
 * for each fixture test. A FileLocator holds the directory and an optional data folder; the reader
 * asks it where to look, and the writer puts its files in the directory. Reading yields lines
 * without their ends, or a closed reader that tells a missing file from an unreadable one. Writing
 * collects lines until commit, which replaces the whole file or leaves the old one as it was. The
 * last test asks ahead of time whether a path could be written, and expects no trace of the
 * asking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/output_files.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// The tests use dir as the program's directory and data as its data folder; files directly under
// root stand for things outside both.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time apart; a folder left under
    // the same name is cleared before use.
    root = fs::temp_directory_path() / ("voranex-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "dir");
    fs::create_directories(root / "data");
  }
  void TearDown() override { fs::remove_all(root); }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the next line runs. Binary mode keeps line ends as given.
  void write(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
    // empty string.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root;
};

TEST(TextReader, SplitsLinesAtEveryKindOfLineEndAndStopsAtCtrlZ) {
  // CR LF counts as one line end, while a lone CR or LF ends a line too, so the doubled CR LF
  // gives one empty line. Ctrl-Z closes "six" and hides the rest. The escape \x1A stops before the
  // s because s is no hexadecimal digit; a letter from a to f there would be taken into it.
  auto reader = TextReader::fromBytes("one\r\ntwo\nthree\rfour\r\n\r\nsix\x1Aseven\r\n");
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.push_back(*line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
  EXPECT_FALSE(reader.readLine());  // past the end: told, again and again
  EXPECT_FALSE(reader.readLine());
}

TEST(TextReader, ReadsAnyBytesAtAll) {
  std::string junk;
  // 7919 is odd, so 256 steps in a row produce every byte value once. Ctrl-Z comes up at i = 134,
  // where 134 * 7919 = 1061146 leaves 26.
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xFF));
  auto reader = TextReader::fromBytes(junk);
  std::size_t total = 0;
  while (auto line = reader.readLine()) total += line->size();
  // Line ends are not counted and Ctrl-Z stops the reading early, so the sum is an upper bound and
  // not an exact size.
  EXPECT_LE(total, junk.size());
  auto noLineEnd = TextReader::fromBytes(std::string(100000, 'x'));
  // A last line without an end is still delivered, whole, and the reader is finished after it.
  EXPECT_EQ(noLineEnd.readLine()->size(), 100000u);
  EXPECT_FALSE(noLineEnd.readLine());
}

TEST_F(FilesTest, LooksInTheDirectoryFirstThenInTheDataFolder) {
  write(root / "data" / "NW", "data\r\n");
  const FileLocator files(root / "dir", root / "data");
  EXPECT_EQ(*TextReader::open(files, "NW", FileSearch::DirectoryThenData).readLine(), "data");
  // The same request now finds the directory's own copy, which hides the one in the data folder.
  write(root / "dir" / "NW", "mine\r\n");
  EXPECT_EQ(*TextReader::open(files, "NW", FileSearch::DirectoryThenData).readLine(), "mine");
  EXPECT_FALSE(TextReader::open(files, "NC", FileSearch::DirectoryThenData).isOpen());

  write(root / "data" / "PLAYER.DAT", " 1 \r\n");
  // The record exists in the data folder alone, and DirectoryOnly must not fall back to it. The
  // problem names both the file and the directory searched.
  const auto record = TextReader::open(files, "PLAYER.DAT", FileSearch::DirectoryOnly);
  EXPECT_FALSE(record.isOpen());
  EXPECT_NE(record.problem().find("PLAYER.DAT"), std::string::npos);
  EXPECT_NE(record.problem().find((root / "dir").string()), std::string::npos);
}

TEST_F(FilesTest, AScratchFolderLooksForDataInTheDataFolderOnlyAndStillKeepsItsOwnFiles) {
  write(root / "data" / "NW", "data\r\n");
  write(root / "dir" / "NW", "mine\r\n");
  const FileLocator scratch = FileLocator::scratch(root / "dir", root / "data");
  // For a scratch locator DirectoryThenData passes over the directory's copy, though one is there;
  // DirectoryOnly still reaches it.
  EXPECT_EQ(*TextReader::open(scratch, "NW", FileSearch::DirectoryThenData).readLine(), "data");
  EXPECT_EQ(*TextReader::open(scratch, "NW", FileSearch::DirectoryOnly).readLine(), "mine");
  EXPECT_EQ(scratch.durability(), Durability::Scratch);
  // Without a data folder there is nowhere else to look.
  const FileLocator alone = FileLocator::scratch(root / "dir", std::nullopt);
  EXPECT_EQ(*TextReader::open(alone, "NW", FileSearch::DirectoryThenData).readLine(), "mine");
  // Writing does not follow the lookup rule for data: the record lands in the scratch directory.
  TextWriter record(scratch, "PLAYER.DAT");
  record.writeLine("1");
  ASSERT_TRUE(record.commit()) << record.problem();
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), "1\r\n");
}

TEST_F(FilesTest, WritingReplacesTheFileWholeWithCrLfLines) {
  const FileLocator files(root / "dir", std::nullopt);
  write(root / "dir" / "PLAYER.DAT", "old record");
  TextWriter writer(files, "PLAYER.DAT");
  writer.writeLine(" 1 ");
  writer.writeLine("ACE");
  // Lines are held back until commit, so a program that stops before it leaves the old record
  // intact.
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), "old record");  // nothing before the commit
  ASSERT_TRUE(writer.commit()) << writer.problem();
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), " 1 \r\nACE\r\n");
  EXPECT_FALSE(fs::exists(root / "dir" / "PLAYER.DAT.new"));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  const FileLocator files(root / "dir", std::nullopt);
  write(root / "dir" / "PLAYER.DAT", "old record");
  // A folder standing where the file must go makes the replacing fail.
  fs::create_directories(root / "dir" / "MAP" / "blocker");
  // MAP is a folder with something in it, which a file cannot replace, so the commit fails at its
  // last step and has to clean up after itself.
  TextWriter blocked(files, "MAP");
  blocked.writeLine("new");
  EXPECT_FALSE(blocked.commit());
  EXPECT_NE(blocked.problem().find("MAP"), std::string::npos);
  EXPECT_TRUE(fs::exists(root / "dir" / "MAP" / "blocker"));
  // A folder that is a file: nothing can be created in it (as root too).
  write(root / "plain", "x");
  TextWriter nowhere(FileLocator(root / "plain", std::nullopt), "PLAYER.DAT");
  nowhere.writeLine("new");
  EXPECT_FALSE(nowhere.commit());
  // The system's own text for ENOTDIR, so the reason reaches the message.
  EXPECT_NE(nowhere.problem().find("Not a directory"), std::string::npos) << nowhere.problem();
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), "old record");
  // The two entries are PLAYER.DAT and MAP; a forgotten temporary would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "dir"), fs::directory_iterator()), 2);  // no temporaries left
}

TEST_F(FilesTest, TheNewFileKeepsThePermissionsOfTheOldOne) {
  write(root / "dir" / "PLAYER.DAT", "old");
  // Readable and writable by the owner alone. The commit puts a fresh file in the old one's place,
  // so the mode has to be carried over to it.
  fs::permissions(root / "dir" / "PLAYER.DAT", fs::perms::owner_read | fs::perms::owner_write);
  TextWriter writer(FileLocator(root / "dir", std::nullopt), "PLAYER.DAT");
  writer.writeLine("new");
  ASSERT_TRUE(writer.commit()) << writer.problem();
  EXPECT_EQ(fs::status(root / "dir" / "PLAYER.DAT").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, APlantedLinkBesideTheFileIsNeverFollowed) {
  // The old fixed temporary name, and every name a guess could plant: the
  // write goes to a fresh file it creates itself.
  const FileLocator files(root / "dir", std::nullopt);
  write(root / "victim", "precious");
  // Opening this name for writing would follow the link and empty the victim.
  fs::create_symlink(root / "victim", root / "dir" / "PLAYER.DAT.new");
  TextWriter writer(files, "PLAYER.DAT");
  writer.writeLine(" 1 ");
  ASSERT_TRUE(writer.commit()) << writer.problem();
  EXPECT_EQ(read(root / "victim"), "precious");
  // is_symlink looks at the entry itself and does not follow it: the record must be a plain file.
  EXPECT_FALSE(fs::is_symlink(root / "dir" / "PLAYER.DAT"));
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), " 1 \r\n");
}

TEST_F(FilesTest, TemporariesLeftByAnInterruptedWriteGoAtTheNextWrite) {
  const FileLocator files(root / "dir", std::nullopt);
  // A name the writer makes is the file's name, ".new-" and six characters. The seven of "notmine"
  // do not fit, and the OTHER file belongs to another record, so both must stay.
  write(root / "dir" / "PLAYER.DAT.new-a1b2c3", " 1 \r\nHALF");
  write(root / "victim", "precious");
  // The leftover may itself be a link; clearing it must remove the link and leave its target
  // alone.
  fs::create_symlink(root / "victim", root / "dir" / "PLAYER.DAT.new-zzzzzz");
  write(root / "dir" / "PLAYER.DAT.new-notmine", "kept");  // not a name the writer makes
  write(root / "dir" / "OTHER.new-a1b2c3", "kept");
  TextWriter writer(files, "PLAYER.DAT");
  writer.writeLine(" 1 ");
  ASSERT_TRUE(writer.commit()) << writer.problem();
  EXPECT_FALSE(fs::exists(root / "dir" / "PLAYER.DAT.new-a1b2c3"));
  EXPECT_FALSE(fs::is_symlink(root / "dir" / "PLAYER.DAT.new-zzzzzz"));
  EXPECT_EQ(read(root / "victim"), "precious");
  EXPECT_TRUE(fs::exists(root / "dir" / "PLAYER.DAT.new-notmine"));
  EXPECT_TRUE(fs::exists(root / "dir" / "OTHER.new-a1b2c3"));
  // Left are PLAYER.DAT, the "notmine" file and the OTHER file.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "dir"), fs::directory_iterator()), 3);
}

TEST_F(FilesTest, AFileThatIsALinkIsWrittenThroughToItsTarget) {
  fs::create_directories(root / "elsewhere");
  write(root / "elsewhere" / "mine.dat", "old");
  // A relative link is resolved from the folder it stands in, here dir, so it leads to
  // root/elsewhere.
  fs::create_symlink("../elsewhere/mine.dat", root / "dir" / "hop");      // relative
  fs::create_symlink(root / "dir" / "hop", root / "dir" / "PLAYER.DAT");  // a chain of two
  TextWriter writer(FileLocator(root / "dir", std::nullopt), "PLAYER.DAT");
  writer.writeLine("new");
  ASSERT_TRUE(writer.commit()) << writer.problem();
  // Replacing the file at the link's own path would have turned the link into a plain file and
  // left the target old; both links must outlive the write.
  EXPECT_TRUE(fs::is_symlink(root / "dir" / "PLAYER.DAT"));
  EXPECT_TRUE(fs::is_symlink(root / "dir" / "hop"));
  EXPECT_EQ(read(root / "elsewhere" / "mine.dat"), "new\r\n");
  // A loop of links is refused with a reason, and nothing is written.
  fs::create_symlink("LOOP2", root / "dir" / "LOOP1");
  // LOOP1 and LOOP2 point at each other, so following them never reaches a file.
  fs::create_symlink("LOOP1", root / "dir" / "LOOP2");
  TextWriter looped(FileLocator(root / "dir", std::nullopt), "LOOP1");
  looped.writeLine("x");
  EXPECT_FALSE(looped.commit());
  EXPECT_NE(looped.problem().find("LOOP1"), std::string::npos);
}

TEST_F(FilesTest, WhatIsThereButCannotBeReadIsToldApartFromWhatIsMissing) {
  const FileLocator files(root / "dir", std::nullopt);
  const auto missing = TextReader::open(files, "PLAYER.DAT", FileSearch::DirectoryOnly);
  // missing() is true only when nothing stands at the path; the folder and the pipe below are
  // closed but not missing.
  EXPECT_TRUE(missing.missing());
  fs::create_directories(root / "dir" / "PLAYER.DAT");
  const auto folder = TextReader::open(files, "PLAYER.DAT", FileSearch::DirectoryOnly);
  EXPECT_FALSE(folder.isOpen());
  EXPECT_FALSE(folder.missing());
  EXPECT_NE(folder.problem().find("is a folder"), std::string::npos) << folder.problem();
  // An ordinary open of a pipe for reading waits until someone opens it for writing. Nobody does
  // here, so a reader that waited would hang the test.
  ASSERT_EQ(::mkfifo((root / "dir" / "PIPE").c_str(), 0644), 0);  // never waited on
  const auto pipe = TextReader::open(files, "PIPE", FileSearch::DirectoryOnly);
  EXPECT_FALSE(pipe.isOpen());
  EXPECT_FALSE(pipe.missing());
}

TEST_F(FilesTest, ALargeFileIsRefusedOrReadByItsFirstPart) {
  const FileLocator files(root / "dir", std::nullopt);
  // The two short lines take 7 and 8 bytes, 15 together, so the file is 25 bytes over the limit.
  write(root / "dir" / "BIG", "first\r\nsecond\r\n" + std::string(kReadLimit + 10, 'x'));
  const auto refused = TextReader::open(files, "BIG", FileSearch::DirectoryOnly);
  EXPECT_FALSE(refused.isOpen());
  EXPECT_FALSE(refused.missing());
  auto firstPart = TextReader::open(files, "BIG", FileSearch::DirectoryOnly, LargeFile::FirstPartRead);
  ASSERT_TRUE(firstPart.isOpen()) << firstPart.problem();
  EXPECT_EQ(*firstPart.readLine(), "first");
  EXPECT_EQ(*firstPart.readLine(), "second");
  // Of the first kReadLimit bytes 15 went to the two lines before; the rest is the cut third line,
  // delivered although its end was never reached.
  EXPECT_EQ(firstPart.readLine()->size(), kReadLimit - 15);
}

TEST_F(FilesTest, WhetherAFileCouldBeWrittenIsFoundWithoutWritingIt) {
  write(root / "plain", "x");
  fs::create_directories(root / "dir" / "PLAYER.DAT.d");
  fs::create_directory_symlink(root / "dir" / "PLAYER.DAT.d", root / "dir" / "folder-link");
  // The folder gone does not exist, whereas the next link points into data, which does. Both are
  // refused alike, because the target file itself is absent.
  fs::create_symlink(root / "gone" / "PLAYER.DAT", root / "dir" / "dangling");
  fs::create_symlink(root / "data" / "PLAYER.DAT", root / "dir" / "elsewhere");
  std::ofstream(root / "data" / "KEPT.DAT") << "kept\n";
  fs::create_symlink(root / "data" / "KEPT.DAT", root / "dir" / "kept-elsewhere");
  struct Case {
    fs::path path;
    const char* told;  // nullptr: may be written
  };
  const Case cases[] = {
      {root / "dir" / "PLAYER.DAT", nullptr},
      {root / "dir" / "kept-elsewhere", nullptr},  // a link to a record kept in another folder
      // A link to a file not made yet is refused as the writer refuses it.
      {root / "dir" / "elsewhere", "which is not there"},
      {root / "dir" / "PLAYER.DAT.d", "is a folder"},
      {root / "dir" / "folder-link", "is a folder"},
      {root / "plain" / "PLAYER.DAT", "Not a directory"},
      {root / "dir" / "dangling", "which is not there"},
  };
  for (const Case& c : cases) {
    // Counting the entries before and after shows that the question leaves no trial file behind.
    const auto before = std::distance(fs::directory_iterator(root / "dir"), fs::directory_iterator());
    const auto why = whyNotWritable(c.path);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "dir"), fs::directory_iterator()), before);
    if (c.told == nullptr) {
      EXPECT_FALSE(why) << c.path << ": " << *why;
    } else {
      ASSERT_TRUE(why) << c.path;
      EXPECT_NE(why->find(c.told), std::string::npos) << *why;
    }
  }
  EXPECT_FALSE(fs::exists(root / "dir" / "PLAYER.DAT"));
  // A folder without write permission (root writes anyway).
  fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes this check whatever the mode, so the refusal is expected only where the system
  // really denies writing.
  if (::access((root / "data").c_str(), W_OK) != 0) {
    const auto why = whyNotWritable(root / "data" / "PLAYER.DAT");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("Permission denied"), std::string::npos) << *why;
  }
  // Gives write permission back; without it TearDown could not delete KEPT.DAT from the folder.
  fs::permissions(root / "data", fs::perms::owner_all);
}

}  // namespace
}  // namespace vx
