/*
 * Loads one missing and one truncated screen picture through a platform on a fake backend, and
 * checks that both are refused by name with the screen left unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/fake_backend.h"
#include "tests/support/picture_header.h"

namespace vx {
namespace {

std::string header(std::size_t length) { return test::pictureHeader(length); }

TEST(PictureFile, TheScreenLoadNamesAMissingOrDamagedFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("voranex-pictures-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The header announces 16384 bytes but 10 follow, so the file is found and opened and fails on
  // its length.
  std::ofstream(dir / "COCKPIT.", std::ios::binary) << header(16384) << std::string(10, '\x55');
  test::FakeBackend backend;
  Platform platform(backend, FileLocator(dir, std::nullopt));
  // A lit pixel serves as witness: a load that cleared or partly filled the screen before failing
  // would change it.
  platform.setPixel(5, 5, 2);
  // A returned value is the error message; an empty result would mean the picture was loaded.
  const auto missing = platform.loadScreenImage("INTRO.");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("INTRO."), std::string::npos);
  EXPECT_NE(missing->find(dir.string()), std::string::npos);
  const auto damaged = platform.loadScreenImage("COCKPIT.");
  ASSERT_TRUE(damaged);
  EXPECT_NE(damaged->find("COCKPIT."), std::string::npos);
  EXPECT_EQ(backend.problems.size(), 2u);
  EXPECT_EQ(platform.readPixel(5, 5), 2);  // the screen stays as it was
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vx
