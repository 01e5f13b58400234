#pragma once
// A folder of one test's own under the temporary folder: made empty when the
// test starts, removed with all it holds when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace vx::test {

class TestFolder {
 public:
  // `prefix` names the suite's folders: "voranex-PREFIX-PID-TEST".
  explicit TestFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() /
              ("voranex-" + prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vx::test
