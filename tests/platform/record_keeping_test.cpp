// The pilot record kept to a run through every platform it makes: a flight
// taken back simulates the run again on a fresh platform, and the lock must
// not go with the old one.
#include "platform/record_keeping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class RecordKeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "player");
    fs::create_directories(root / "scratch");
    std::ofstream(root / "player" / "PLAYER.DAT") << " 0 \r\n";
  }
  // What another run finds when it tries the record's lock now.
  FileLock::Outcome anotherRun() {
    FileLock other;
    return other.take(root / "player" / "PLAYER.DAT", nullptr);
  }
  FileLocator player() const { return FileLocator(root / "player", std::nullopt); }
  test::TestFolder folder_{"keeping"};
  const fs::path root = folder_.path();
  test::FakeBackend backend;
};

TEST_F(RecordKeepingTest, TheLockOutlivesEveryPlatformOfTheRunAndGoesWithTheRun) {
  auto keeping = std::make_unique<RecordKeeping>();
  {
    Platform first(backend, player());
    first.keepRecordThrough(*keeping);
    EXPECT_EQ(first.keepForTheRun("PLAYER.DAT"), FileLock::Outcome::Held);
  }
  EXPECT_EQ(anotherRun(), FileLock::Outcome::HeldElsewhere) << "the first platform took the lock with it";
  {
    // The run simulated again in a scratch folder, then moved back.
    Platform again(backend, FileLocator(root / "scratch", std::nullopt, Durability::Scratch));
    again.keepRecordThrough(*keeping);
    EXPECT_EQ(again.keepForTheRun("PLAYER.DAT"), FileLock::Outcome::Held);
    EXPECT_FALSE(fs::exists(root / "scratch" / "PLAYER.DAT.lock"));
    again.relocateFiles(player());
    EXPECT_EQ(anotherRun(), FileLock::Outcome::HeldElsewhere);
  }
  EXPECT_EQ(anotherRun(), FileLock::Outcome::HeldElsewhere);
  keeping.reset();
  EXPECT_FALSE(fs::exists(root / "player" / "PLAYER.DAT.lock"));
  EXPECT_EQ(anotherRun(), FileLock::Outcome::Held);
}

TEST_F(RecordKeepingTest, ARunThatKeptNoRecordKeepsNoneInEveryPlatform) {
  FileLock firstRun;
  ASSERT_EQ(firstRun.take(root / "player" / "PLAYER.DAT", nullptr), FileLock::Outcome::Held);
  RecordKeeping keeping;
  for (const fs::path& folder : {root / "player", root / "scratch"}) {
    Platform platform(backend, FileLocator(folder, std::nullopt));
    platform.keepRecordThrough(keeping);
    EXPECT_EQ(platform.keepForTheRun("PLAYER.DAT"), FileLock::Outcome::HeldElsewhere) << folder;
  }
  EXPECT_FALSE(fs::exists(root / "scratch" / "PLAYER.DAT.lock"));
  // Once the first run is gone, this one still keeps none: it was told so.
  firstRun.release();
  Platform later(backend, player());
  later.keepRecordThrough(keeping);
  EXPECT_EQ(later.keepForTheRun("PLAYER.DAT"), FileLock::Outcome::HeldElsewhere);
}

TEST_F(RecordKeepingTest, AReplayIsToldWhatTheRecordedRunWasToldAndLocksNothing) {
  for (const auto outcome : {FileLock::Outcome::Held, FileLock::Outcome::HeldElsewhere}) {
    RecordKeeping keeping(outcome);
    Platform platform(backend, player());
    platform.keepRecordThrough(keeping);
    EXPECT_EQ(platform.keepForTheRun("PLAYER.DAT"), outcome);
    EXPECT_EQ(anotherRun(), FileLock::Outcome::Held);
  }
}

TEST_F(RecordKeepingTest, APlatformOnItsOwnKeepsTheRecordWhileItLives) {
  {
    Platform platform(backend, player());
    EXPECT_EQ(platform.keepForTheRun("PLAYER.DAT"), FileLock::Outcome::Held);
    EXPECT_EQ(anotherRun(), FileLock::Outcome::HeldElsewhere);
  }
  EXPECT_EQ(anotherRun(), FileLock::Outcome::Held);
}

}  // namespace
}  // namespace vx
