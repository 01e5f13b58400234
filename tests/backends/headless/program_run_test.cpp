// The program itself, run headless from a script through its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

namespace vx {
namespace {

namespace fs = std::filesystem;

// Starts the built program as a separate process and judges it from outside, by its exit status,
// its error output and the files it leaves. The fixture's run writes the script, builds a shell
// command around it and sends the error output to a file that the tests then read back. The tests
// tell the statuses apart: 0 for a finished script, 1 for output that could not be written, 2 for
// a refusal before the run starts, 3 for a script that does not fit what the program asks.
// Everything happens under one folder per test, removed at the end.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("voranex-run-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The unnamed stream is closed at the end of its statement, so the script is complete on disk
  // before the program opens it. The shell splits the command at blanks, so the paths and the
  // extra words must already be in the form the shell needs. Each call replaces script.txt and
  // stderr.txt. A program killed by a signal has no exit status and gives -1, which no test
  // expects.
  int run(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir / "script.txt") << script;
    const std::string command = std::string(VORANEX_PROGRAM) + " --headless --script " + (dir / "script.txt").string() +
                                " --dir " + dir.string() + " --out " + (dir / "out").string() + " " + extra + " 2>" +
                                (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Binary mode keeps line ends as they are in the file. A file that can't be opened reads as an
  // empty string.
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

TEST_F(ProgramRun, AScriptRunsToADumpAndAShot) {
  // The dump follows one yield, by which time the clock has moved from the given 09:30:00 by the
  // title's two seconds.
  ASSERT_EQ(run("wait 1\ndump title\nshot title\n", "--clock 09:30:00"), 0) << read(dir / "stderr.txt");
  const auto state = nlohmann::json::parse(read(dir / "out" / "title.json"));
  EXPECT_EQ(state["flights"], 1);
  EXPECT_EQ(state["mode"], "graphics");
  EXPECT_EQ(state["clock"], "09:30:02.000");  // the title picture stands two seconds
  EXPECT_EQ(fs::file_size(dir / "out" / "title.bin"), 7u + 16384u);
  EXPECT_TRUE(fs::exists(dir / "out" / "title.png"));
  EXPECT_TRUE(fs::exists(dir / "out" / "title.txt"));
}

TEST_F(ProgramRun, WavWritesTheRunsSoundAndAnUnwritableOneFailsTheRun) {
  // Two seconds giving 96 000 samples means 48 000 a second, so the file is 44 + 192 000 = 192 044
  // bytes.
  ASSERT_EQ(run("wait 1\n", "--wav " + (dir / "run.wav").string()), 0) << read(dir / "stderr.txt");
  // The title stands two seconds: 96 000 samples of 2 bytes after the header.
  EXPECT_EQ(fs::file_size(dir / "run.wav"), 44u + 2u * 96000u);
  // The folder is missing, so the file can't be created. The whole message is compared, including
  // the step that failed and the system's reason.
  EXPECT_EQ(run("wait 1\n", "--wav " + (dir / "no-such-folder" / "run.wav").string()), 1);
  EXPECT_EQ(read(dir / "stderr.txt"),
            "voranex: the sound file " + (dir / "no-such-folder" / "run.wav").string() +
                " cannot be written (creating a file beside it): No such file or directory\n");
}

TEST_F(ProgramRun, TheSoundFileIsNeverAFileTheRunReads) {
  // The blanks and CR LF line ends must survive byte for byte, so a record that was read and
  // written again in a tidier form would show up here.
  const std::string pilot = " 1 \r\nACE\r\nAIRMAN\r\n 77\r\n";
  fs::create_directories(dir / "data");
  std::ofstream(dir / "PLAYER.DAT", std::ios::binary) << pilot;
  std::ofstream(dir / "data" / "INTRO.", std::ios::binary) << "picture";
  std::ofstream(dir / "SW", std::ios::binary) << "map";
  fs::create_symlink(dir / "PLAYER.DAT", dir / "pilot-link");
  struct Case {
    fs::path wav;
    const char* told;
  };
  // The same record is named directly, through a symbolic link and through a path with dot-dot in
  // it, so comparing the spelling of paths would not be enough. The picture is found through
  // --data, the map and the record through --dir.
  const Case cases[] = {
      {dir / "PLAYER.DAT", "is the pilot record the run reads"},
      {dir / "pilot-link", "is the pilot record the run reads"},
      {dir / "out" / ".." / "PLAYER.DAT", "is the pilot record the run reads"},
      {dir / "data" / "INTRO.", "is a picture the run reads"},
      {dir / "SW", "is a sector map the run reads"},
      {dir / "script.txt", "is the script the run reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wav.string());
    // The refusal comes with status 2 and repeats the path as it was given, not resolved. The four
    // files are read again after each case, since a refusal must leave each of them untouched.
    EXPECT_EQ(run("wait 1\n", "--data " + (dir / "data").string() + " --wav " + c.wav.string()), 2);
    EXPECT_EQ(read(dir / "stderr.txt"), "voranex: --wav " + c.wav.string() + " " + c.told + "; it is not written\n");
    EXPECT_EQ(read(dir / "PLAYER.DAT"), pilot);
    EXPECT_EQ(read(dir / "data" / "INTRO."), "picture");
    EXPECT_EQ(read(dir / "SW"), "map");
    EXPECT_EQ(read(dir / "script.txt"), "wait 1\n");
  }
  // A record that is not there yet is made by the run: the sound may not take its place.
  fs::remove(dir / "PLAYER.DAT");
  EXPECT_EQ(run("wait 1\n", "--wav " + (dir / "PLAYER.DAT").string()), 2);
  EXPECT_FALSE(fs::exists(dir / "PLAYER.DAT"));
}

TEST_F(ProgramRun, WhatTheProgramSaysNeverCarriesTerminalControls) {
  // The folder's name holds real escape and bell bytes, so a message that quotes a path under it
  // has to deal with them.
  const fs::path odd = dir / "\x1b]0;pwned\x07\x1b[2J";
  fs::create_directories(odd);
  std::ofstream(odd / "script.txt") << "wait 1\nhover \x1b[31m\n";
  struct Case {
    std::string words;
    int status;
  };
  // These commands are built by hand because run always passes its own script and folder. The odd
  // paths stand in single quotes so that the shell hands their bytes over unchanged.
  const std::string script = " --headless --script " + (dir / "script.txt").string() + " --dir " + dir.string();
  const Case cases[] = {
      {script + " --wav '" + (odd / "missing" / "run.wav").string() + "'", 1},  // told by the speaker
      {" --headless --script '" + (odd / "script.txt").string() + "'", 2},      // told by the entry
      {" --dir '" + (odd / "missing").string() + "'", 2},                       // the command line
  };
  std::ofstream(dir / "script.txt") << "wait 1\n";
  for (const Case& c : cases) {
    const std::string command = VORANEX_PROGRAM + c.words + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.words;
    const std::string said = read(dir / "stderr.txt");
    // The expected text has the control bytes spelled out as a backslash, x and two hex digits.
    EXPECT_NE(said.find("\\x1B]0;pwned\\x07\\x1B[2J"), std::string::npos) << said;
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // fail the comparison with 0x20.
    for (const char ch : said) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << said;
  }
}

TEST_F(ProgramRun, ADumpOrShotThatCannotBeWrittenIsToldAndFailsTheRun) {
  // A folder with the output's name blocks the write. The out folder is made anew each time, so
  // just one name is blocked per run, and the first letter picks whether the dump or the shot is
  // named in the message.
  for (const char* blocked : {"d.json", "s.png", "s.bin"}) {
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out" / blocked);
    EXPECT_EQ(run("wait 1\ndump d\nshot s\nwait 1\n"), 1) << blocked;
    const std::string said = read(dir / "stderr.txt");
    EXPECT_EQ(said, "voranex: the " + std::string(blocked[0] == 'd' ? "dump d" : "shot s") + " could not be written: " +
                        (dir / "out" / blocked).string() + " is a folder, not a file; it is left as it is\n");
    EXPECT_TRUE(fs::is_directory(dir / "out" / blocked));
  }
}

TEST_F(ProgramRun, ASpeakerLogThatCannotBeWrittenIsToldOnceAndFailsTheRun) {
  fs::create_directories(dir / "out" / "speaker_ports.txt");
  // The script goes through the opening questions and on to a key, so there are sounds to log.
  // Comparing the whole error output shows that the message came once, and speaker.txt shows that
  // the other log was still written.
  EXPECT_EQ(run("line\nline ACE\nline 5\nline y\nkey L\nprompt\nline n\n"), 1);
  EXPECT_EQ(read(dir / "stderr.txt"), "voranex: the sound log " + (dir / "out" / "speaker_ports.txt").string() +
                                          " is a folder, not a file; it is left as it is\n");
  EXPECT_GT(fs::file_size(dir / "out" / "speaker.txt"), 0u);
}

TEST_F(ProgramRun, TheSameScriptTwiceGivesTheSameFiles) {
  const std::string script = "wait 1\ndump a\nshot b\n";
  ASSERT_EQ(run(script), 0);
  const std::string first = read(dir / "out" / "a.json") + read(dir / "out" / "b.png") + read(dir / "out" / "b.bin");
  // The folder is emptied so that the second comparison can't read files left by the first run.
  fs::remove_all(dir / "out");
  fs::create_directories(dir / "out");
  ASSERT_EQ(run(script), 0);
  EXPECT_EQ(read(dir / "out" / "a.json") + read(dir / "out" / "b.png") + read(dir / "out" / "b.bin"), first);
}

TEST_F(ProgramRun, AFaultyScriptIsRefusedWithItsLineBeforeTheRun) {
  EXPECT_EQ(run("wait 1\ndump ok\nhover 3\n"), 2);
  EXPECT_NE(read(dir / "stderr.txt").find("line 3"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out" / "ok.json"));
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST_F(ProgramRun, ALinePromptWhilePassIsCurrentExitsThreeNamingTheLine) {
  EXPECT_EQ(run("# the notice comes first, then the start question\npass 1\n"), 3);
  EXPECT_NE(read(dir / "stderr.txt").find("script line 2"), std::string::npos);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST_F(ProgramRun, AFolderThatIsNotThereIsRefusedBeforeTheRun) {
  std::ofstream(dir / "script.txt") << "wait 1\n";
  // Built by hand because run always names a folder that exists.
  const std::string command = std::string(VORANEX_PROGRAM) + " --headless --script " + (dir / "script.txt").string() +
                              " --dir " + (dir / "missing").string() + " 2>" + (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_NE(read(dir / "stderr.txt").find("is not a directory"), std::string::npos);
}

}  // namespace
}  // namespace vx
