#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/files.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("voranex-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "dir");
    fs::create_directories(root / "data");
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root;
};

TEST(TextReader, SplitsLinesAtEveryKindOfLineEndAndStopsAtCtrlZ) {
  auto reader = TextReader::fromBytes("one\r\ntwo\nthree\rfour\r\n\r\nsix\x1Aseven\r\n");
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.push_back(*line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
  EXPECT_FALSE(reader.readLine());  // past the end: told, again and again
  EXPECT_FALSE(reader.readLine());
}

TEST(TextReader, ReadsAnyBytesAtAll) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xFF));
  auto reader = TextReader::fromBytes(junk);
  std::size_t total = 0;
  while (auto line = reader.readLine()) total += line->size();
  EXPECT_LE(total, junk.size());
  auto noLineEnd = TextReader::fromBytes(std::string(100000, 'x'));
  EXPECT_EQ(noLineEnd.readLine()->size(), 100000u);
  EXPECT_FALSE(noLineEnd.readLine());
}

TEST_F(FilesTest, LooksInTheDirectoryFirstThenInTheDataFolder) {
  write(root / "data" / "NW", "data\r\n");
  const FileLocator files(root / "dir", root / "data");
  EXPECT_EQ(*TextReader::open(files, "NW", FileSearch::DirectoryThenData).readLine(), "data");
  write(root / "dir" / "NW", "mine\r\n");
  EXPECT_EQ(*TextReader::open(files, "NW", FileSearch::DirectoryThenData).readLine(), "mine");
  EXPECT_FALSE(TextReader::open(files, "NC", FileSearch::DirectoryThenData).isOpen());

  write(root / "data" / "PLAYER.DAT", " 1 \r\n");
  const auto record = TextReader::open(files, "PLAYER.DAT", FileSearch::DirectoryOnly);
  EXPECT_FALSE(record.isOpen());
  EXPECT_NE(record.problem().find("PLAYER.DAT"), std::string::npos);
  EXPECT_NE(record.problem().find((root / "dir").string()), std::string::npos);
}

TEST_F(FilesTest, WritingReplacesTheFileWholeWithCrLfLines) {
  const FileLocator files(root / "dir", std::nullopt);
  write(root / "dir" / "PLAYER.DAT", "old record");
  TextWriter writer(files, "PLAYER.DAT");
  writer.writeLine(" 1 ");
  writer.writeLine("ACE");
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), "old record");  // nothing before the commit
  ASSERT_TRUE(writer.commit()) << writer.problem();
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), " 1 \r\nACE\r\n");
  EXPECT_FALSE(fs::exists(root / "dir" / "PLAYER.DAT.new"));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  const FileLocator files(root / "dir", std::nullopt);
  write(root / "dir" / "PLAYER.DAT", "old record");
  // A directory where the temporary file must go makes the write fail.
  fs::create_directories(root / "dir" / "PLAYER.DAT.new" / "blocker");
  TextWriter writer(files, "PLAYER.DAT");
  writer.writeLine("new");
  EXPECT_FALSE(writer.commit());
  EXPECT_NE(writer.problem().find("PLAYER.DAT"), std::string::npos);
  EXPECT_EQ(read(root / "dir" / "PLAYER.DAT"), "old record");
}

}  // namespace
}  // namespace vx
