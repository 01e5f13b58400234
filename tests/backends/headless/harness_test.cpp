// The scripted backend driving small programs that behave as the game does at
// its yields: a main loop, line input, timed waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/png_chunks.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Game = std::function<void(Platform&)>;

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run in parallel processes out of
    // each other's folders.
    out = fs::temp_directory_path() / ("voranex-harness-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(out);
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Gives the exit status by either way out: programFinished when the game returns, or the status
  // carried by RunEnded when the run is ended inside a call. A script that does not parse makes
  // std::get throw, so the test fails before the game starts.
  int run(const std::string& script, const Game& game, std::int64_t maxYields = 100000) {
    HeadlessOptions options;
    options.script = std::get<std::vector<ScriptCommand>>(parseScript(script));
    options.outDirectory = out;
    options.maxYields = maxYields;
    HeadlessBackend backend(std::move(options));
    Platform platform(backend, FileLocator(out, std::nullopt));
    try {
      backend.programStarting();
      game(platform);
      return backend.programFinished();
    } catch (const RunEnded& ended) {
      return ended.exitStatus;
    }
  }

  // A dump that was not written gives the parser no input, and it throws, which fails the test.
  nlohmann::json dump(const std::string& name) {
    std::ifstream in(out / (name + ".json"));
    return nlohmann::json::parse(in);
  }

  fs::path out;
};

// A main loop: one key a pass, the rest of the buffer drained.
Game mainLoop(std::vector<std::string>& keysActedOn, int passes) {
  // The vector is captured by reference, so it must outlive the run. A key is recorded only after
  // the draining loop, so a run that ends inside pollKey leaves that pass out of the list.
  return [&keysActedOn, passes](Platform& platform) {
    platform.beginFlight();
    for (int pass = 0; pass < passes; ++pass) {
      std::string key = platform.pollKey();
      while (!platform.pollKey().empty()) {}
      keysActedOn.push_back(key);
      platform.passEnd();
    }
  };
}

TEST_F(HarnessTest, AKeyAfterAPassIsTypedAtThatSamePassEnd) {
  std::vector<std::string> keys;
  // Ten passes are allowed but three happen: two for pass 2, then one that reads the 9 and
  // satisfies pass 1.
  EXPECT_EQ(run("pass 2\nkey 9\npass 1\ndump d\n", mainLoop(keys, 10)), 0);
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[0], "");
  EXPECT_EQ(keys[1], "");
  EXPECT_EQ(keys[2], "9");  // typed at the second pass end, read by the third pass
  EXPECT_EQ(dump("d")["passes"], 3);
  EXPECT_EQ(keys.size(), 3u);  // the script ran out: the run ends at once
}

TEST_F(HarnessTest, KeysWithACountComeOnePerPass) {
  std::vector<std::string> keys;
  // The four keys are read by passes two to five, and pass 1 is satisfied at the end of the fifth.
  EXPECT_EQ(run("key 3 4\npass 1\n", mainLoop(keys, 20)), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "3", "3", "3", "3"}));
  // The run ends the moment the script is exhausted: here, as the last key is read.
  keys.clear();
  EXPECT_EQ(run("key 3 4\n", mainLoop(keys, 20)), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "3", "3", "3"}));
}

TEST_F(HarnessTest, KeysTypedAtOnceBeyondTheFirstInAPassAreDrained) {
  std::vector<std::string> keys;
  // All three keys wait in the buffer at the first poll: 9 is acted on, 8 and 7 are thrown away by
  // the drain, and the next two passes find nothing.
  EXPECT_EQ(run("keys 987\npass 3\n", mainLoop(keys, 20)), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{"9", "", ""}));
  keys.clear();
  EXPECT_EQ(run("keys ABCDEFGHIJKLMNOPQRSTUVWXYZ\npass 1\n",
                [&keys](Platform& platform) {
                  while (auto key = platform.keyBuffer().take()) keys.emplace_back(1, key->character);
                  platform.passEnd();
                }),
            0);
  EXPECT_EQ(keys.size(), 15u);  // the type-ahead buffer holds 15
}

TEST_F(HarnessTest, LinesAreTypedAtPromptsAndShotsShowTheScreen) {
  std::vector<std::string> replies;
  // Three questions meet four line commands. The reply a,b does not complete the third question,
  // or it would appear in replies, so ok is typed at that same question.
  const Game questions = [&replies](Platform& platform) {
    platform.setGraphicsMode();
    replies.push_back(platform.inputLine("Enter your name: "));
    replies.push_back(platform.inputLine("  ENTER CHOICE (1-9): "));
    replies.push_back(platform.inputLine("? "));
  };
  // The prompt command holds the shot back until the second question stands on the screen, before
  // 9 is typed. The blank typed before Maverick shows on the screen after the prompt's own blank,
  // while the reply comes back trimmed.
  EXPECT_EQ(run("line  Maverick \nprompt\nshot asked\nline 9\nline a,b\nline ok\n", questions), 0);
  // The last reply is taken and the script is exhausted: the run ends before it returns.
  EXPECT_EQ(replies, (std::vector<std::string>{"Maverick", "9"}));
  std::ifstream text(out / "asked.txt");
  std::string first, second;
  std::getline(text, first);
  std::getline(text, second);
  EXPECT_EQ(first, "Enter your name:  Maverick");
  EXPECT_EQ(second, "  ENTER CHOICE (1-9):");
  const auto png = test::readPngFacts(out / "asked.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 320u);
  // Pixels 5/6 as wide as tall, as on the period monitor.
  EXPECT_EQ(png->pixelsPerUnit, (std::pair<std::uint32_t, std::uint32_t>{6, 5}));
  EXPECT_EQ(fs::file_size(out / "asked.bin"), 7u + 16384u);
}

TEST_F(HarnessTest, TheVirtualClockMovesOnlyAtYieldsAndByAdvance) {
  std::vector<std::string> keys;
  // Each pass end is worth 100 ms: three make 0.3 s, and 61.5 s more gives 61.8 s, or
  // 12:01:01.800.
  EXPECT_EQ(run("dump start\npass 3\nadvance 61.5\ndump later\n", mainLoop(keys, 10)), 0);
  EXPECT_EQ(dump("start")["clock"], "12:00:00.000");
  EXPECT_EQ(dump("later")["clock"], "12:01:01.800");
  std::string seen;
  EXPECT_EQ(run("wait 250\ndump d\n",
                [&seen](Platform& platform) {
                  // The loop is longer than the 250 waits so that the script, not the program,
                  // ends the run. The last reading is at 2.49 s, and clockTime drops the fraction.
                  for (int i = 0; i < 300; ++i) {
                    seen = platform.clockTime();
                    platform.waitTurn();
                  }
                }),
            0);
  EXPECT_EQ(seen, "12:00:02");  // 249 wait turns of 10 ms had passed when it was read
  EXPECT_EQ(dump("d")["clock"], "12:00:02.500");
}

TEST_F(HarnessTest, ALinePromptDuringPassEndsTheRunWithStatusThree) {
  EXPECT_EQ(run("pass 2\n", [](Platform& platform) { platform.inputLine("? "); }), 3);
}

TEST_F(HarnessTest, ACommandThatWaitsTooLongEndsTheRunWithStatusThree) {
  const Game forever = [](Platform& platform) {
    for (;;) platform.waitTurn();
  };
  // The program never reads a key, so key 9 can't finish, and the limit of 500 yields ends the
  // run.
  EXPECT_EQ(run("key 9\n", forever, 500), 3);
}

TEST_F(HarnessTest, WhenTheProgramEndsTheRemainingDumpsStillRun) {
  const Game shortProgram = [](Platform& platform) {
    platform.beginFlight();
    platform.passEnd();
  };
  // The single pass end satisfies wait 1, so status 0 is due. In the second script pass 5 is still
  // four short when the program returns: the dump after it is written all the same, but the status
  // is 3.
  EXPECT_EQ(run("dump a\nwait 1\ndump b\n", shortProgram), 0);
  EXPECT_TRUE(fs::exists(out / "b.json"));
  EXPECT_EQ(run("pass 5\ndump c\n", shortProgram), 3);
  EXPECT_TRUE(fs::exists(out / "c.json"));
}

TEST_F(HarnessTest, PrinterAndSpeakerGoToFilesWithTheVirtualTime) {
  // The first pass end moves the clock by 100 ms, so both sounds carry 12:00:00.100: calls between
  // two yields share one time.
  const Game noisy = [](Platform& platform) {
    platform.printerLine("VORANEX REGISTRATION FORM");
    platform.passEnd();
    platform.speaker().called(SoundCall::SpeakerTone, 2000);
    platform.speaker().called(SoundCall::NoiseBurst, 1);
    platform.passEnd();
  };
  EXPECT_EQ(run("pass 2\n", noisy), 0);
  std::ifstream printer(out / "printer.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printer), {}), "VORANEX REGISTRATION FORM\r\n");
  std::ifstream speaker(out / "speaker.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(speaker), {}),
            "12:00:00.100 speakerTone 2000\n12:00:00.100 noiseBurst 1\n");
}

}  // namespace
}  // namespace vx
