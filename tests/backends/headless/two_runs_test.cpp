// Two runs of the program in one folder, as two real processes: the first
// keeps the pilot record for as long as it lives, the second is told so at
// its start and never writes it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vx {
namespace {

namespace fs = std::filesystem;

class TwoRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("voranex-two-runs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
  }
  void TearDown() override {
    if (first > 0) {
      ::kill(first, SIGKILL);
      ::waitpid(first, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The program's arguments for a headless run of `script` in the folder.
  std::vector<std::string> arguments(const std::string& name, const std::string& script) {
    std::ofstream(dir / name) << script;
    return {VORANEX_PROGRAM, "--headless",           "--script",     (dir / name).string(), "--dir", dir.string(),
            "--out",         (dir / "out").string(), "--max-yields", "1000000000000000"};
  }
  int runToTheEnd(const std::string& name, const std::string& script) {
    std::string command;
    for (const auto& word : arguments(name, script)) command += word + " ";
    const int status = std::system((command + "2>" + (dir / (name + ".stderr")).string()).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
  pid_t first = -1;
};

// From the start question to the next play-again question, one flight.
constexpr const char* kFlight = "line\nline 5\nline n\nkey L\nprompt\n";

TEST_F(TwoRuns, TheSecondRunIsToldThePilotIsFlyingElsewhereAndNeverWritesTheRecord) {
  const std::string pilot = " 1 \r\nACE\r\nAIRMAN\r\n 77\r\n";
  std::ofstream(dir / "PLAYER.DAT", std::ios::binary) << pilot;

  // The first run flies once and then stays at the play-again question.
  auto words = arguments("first.txt", std::string(kFlight) + "wait 999999999999999\n");
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ASSERT_EQ(::posix_spawn(&first, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  for (int i = 0; i < 500 && !fs::exists(dir / "PLAYER.DAT.lock"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(dir / "PLAYER.DAT.lock"));

  // The second: told, asked a name, flies two flights from memory.
  EXPECT_EQ(runToTheEnd("second.txt",
                        "line\nline BOB\nline 5\nline n\nkey L\nprompt\nline y\n" + std::string(kFlight) + "line n\n"),
            0);
  const std::string told = read(dir / "second.txt.stderr");
  EXPECT_NE(told.find("PLAYER.DAT is in use by another run of the program: the pilot is flying there. This run keeps "
                      "no record."),
            std::string::npos)
      << told;
  EXPECT_EQ(read(dir / "PLAYER.DAT"), pilot);
  ASSERT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first run ended before the second was over";

  // The first run killed: its lock goes with it, though its file stays; the
  // next run keeps the record itself and writes it.
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  first = -1;
  EXPECT_EQ(runToTheEnd("third.txt", std::string(kFlight) + "line n\n"), 0);
  EXPECT_EQ(read(dir / "third.txt.stderr"), "");
  EXPECT_EQ(read(dir / "PLAYER.DAT"), pilot);
  EXPECT_FALSE(fs::exists(dir / "PLAYER.DAT.lock"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("PLAYER.DAT.new"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace vx
