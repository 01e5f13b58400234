// Runs voranex_font_to_cpp on small font texts written to a temporary folder:
// every fault must stop it with exit code 1 and a message naming the line,
// and leave no output behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Both ends are inclusive, so a full font has 96 blocks, and the line arithmetic of headerLine()
// counts from the first of them.
constexpr int kFirstCode = 0x20;
constexpr int kLastCode = 0x7F;

// A complete, valid font text as lines: a comment, then for every code a
// blank line, the header and 8 rows. Glyph c has the bits of c in its top row
// (so all are distinct and only space is blank).
std::vector<std::string> validFontLines() {
  std::vector<std::string> lines{"# test font"};
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    char header[16];
    std::snprintf(header, sizeof header, "0x%02X ", code);
    // Space and 0x7F have no visible character, so their headers carry a word instead.
    const std::string label = code == 0x20 ? "space" : code == 0x7F ? "box" : std::string(1, static_cast<char>(code));
    lines.emplace_back("");
    lines.emplace_back(header + label);
    std::string top;
    // Bit 7 comes first and so lands leftmost: 0x41 becomes ".X.....X".
    for (int bit = 7; bit >= 0; --bit) top += ((code >> bit) & 1) != 0 ? 'X' : '.';
    // The bits of 0x20 would give "..X.....", but the space has to be blank for the text to be
    // valid.
    lines.push_back(code == 0x20 ? "........" : top);
    for (int row = 1; row < 8; ++row) lines.emplace_back("........");
  }
  return lines;
}

// Line numbers (1-based) within validFontLines().
int headerLine(int code) { return 3 + 10 * (code - kFirstCode); }
int rowLine(int code, int row) { return headerLine(code) + 1 + row; }
std::size_t indexOfLine(int line) { return static_cast<std::size_t>(line - 1); }

// The last line gets its ending too, so the text never stops in the middle of a line.
std::string joinLines(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// Binary mode keeps every byte as written. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one run of the tool left behind. The starting exitCode of -1 lies outside the 0 to 255 an
// exiting process can report, so it matches neither expected code.
struct ToolRun {
  bool exited = false;  // false if the tool crashed or was killed
  int exitCode = -1;
  std::string errors;
  bool wroteOutput = false;
};

// Gives each test a folder of its own for the font text, the generated source and the captured
// messages. run() writes the text and then starts the tool; runWithArguments() starts it alone,
// for tests that need no input file or other arguments.
class FontToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test runs of different build trees apart.
    dir_ = fs::path(::testing::TempDir()) /
           ("voranex_font_tool_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
    // Leftovers under the same name must go first, since an old out.cpp would count as output of
    // this run.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path input() const { return dir_ / "input.txt"; }
  fs::path output() const { return dir_ / "out.cpp"; }

  // The arguments go into the shell command as they are, so callers put the quotes around paths
  // themselves.
  ToolRun runWithArguments(const std::string& arguments) const {
    // The redirection truncates this file, so a second run within one test sees only its own
    // messages.
    const fs::path errorsFile = dir_ / "errors.txt";
    const std::string command = "'" VORANEX_FONT_TOOL "' " + arguments + " 2> '" + errorsFile.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // A status of -1 means there is no child status to decode, and WEXITSTATUS has a meaning only
    // once WIFEXITED holds.
    run.exited = status != -1 && WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.errors = readFile(errorsFile);
    run.wroteOutput = fs::exists(output());
    return run;
  }

  ToolRun run(const std::string& text) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(input(), std::ios::binary) << text;
    return runWithArguments("'" + input().string() + "' '" + output().string() + "'");
  }

  // "…/input.txt:LINE: " as the tool starts a message about that line.
  std::string at(int line) const { return input().string() + ":" + std::to_string(line) + ": "; }

 private:
  fs::path dir_;
};

TEST_F(FontToolTest, WritesTheGlyphArrayForAValidFont) {
  const ToolRun result = run(joinLines(validFontLines()));
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  const std::string source = readFile(output());
  EXPECT_NE(source.find("#include \"machine/font.h\""), std::string::npos);
  EXPECT_NE(source.find("const std::array<Glyph, kGlyphCount> kFontGlyphs"), std::string::npos);
  // 'A' (0x41) has its code as the top row, bit 7 leftmost.
  EXPECT_NE(source.find("{{0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // 0x41 'A'"), std::string::npos);
  // The backslash is quoted so that it cannot end the comment line.
  EXPECT_NE(source.find("// 0x5C '\\'\n"), std::string::npos);
}

// Were the carriage return counted as part of a row, each row would have 9 characters and be
// refused.
TEST_F(FontToolTest, AcceptsWindowsLineEnds) {
  const ToolRun result = run(joinLines(validFontLines(), "\r\n"));
  EXPECT_EQ(result.exitCode, 0) << result.errors;
}

// One way to break the valid font. The line is the one the message must name, not always the one
// edited: a pixel in the space's last row is reported at its header.
struct BadFont {
  const char* what;
  std::function<void(std::vector<std::string>&)> spoil;
  int line;  // 0: a fault of the whole file
  std::string message;
};

TEST_F(FontToolTest, RejectsMalformedFontsNamingTheLine) {
  // The returned lambda outlives this call, so it holds its own copies of the line and the text.
  const auto setLine = [](int line, std::string text) {
    return [line, text](std::vector<std::string>& lines) { lines[indexOfLine(line)] = text; };
  };
  // Only the rows are copied. The target keeps its header, so the picture is the sole thing
  // repeated.
  const auto copyRows = [](int from, int to) {
    return [from, to](std::vector<std::string>& lines) {
      for (int row = 0; row < 8; ++row) lines[indexOfLine(rowLine(to, row))] = lines[indexOfLine(rowLine(from, row))];
    };
  };
  // The valid text has 961 lines. Cutting 3 leaves 958, which is row 4 of 0x7F, hence 5 of 8 rows.
  const std::vector<BadFont> cases = {
      {"short row", setLine(rowLine('A', 3), "X.X.X.X"), rowLine('A', 3),
       "glyph row has 7 characters, expected 8 of X or ."},
      {"long row", setLine(rowLine('A', 0), "X.X.X.X.X"), rowLine('A', 0), "glyph row has 9 characters"},
      {"stray character", setLine(rowLine('A', 5), "X.o....."), rowLine('A', 5),
       "glyph row has 'o' in column 3, expected X or ."},
      {"header without hex code", setLine(headerLine('A'), "0xG1 A"), headerLine('A'), "expected a block header"},
      {"header with a row's text", setLine(headerLine('A'), "X......."), headerLine('A'),
       "expected a block header \"0xNN c\""},
      {"code outside the font", setLine(headerLine('A'), "0x1F ?"), headerLine('A'), "code 0x1F is outside 0x20..0x7F"},
      {"label not the character", setLine(headerLine('A'), "0x41 B"), headerLine('A'),
       "header of 0x41 names \"B\", expected \"A\""},
      {"space without its name", setLine(headerLine(' '), "0x20  "), headerLine(' '),
       "header of 0x20 names \" \", expected \"space\""},
      {"code given twice", setLine(headerLine('B'), "0x41 A"), headerLine('B'),
       "0x41 is defined twice, first on line " + std::to_string(headerLine('A'))},
      {"blank line inside a block", setLine(rowLine('A', 4), ""), rowLine('A', 4),
       "blank line inside the block of 0x41, which has 4 of 8 rows"},
      {"ninth row", [](auto& lines) { lines.insert(lines.begin() + rowLine('A', 7), "X......."); }, rowLine('A', 7) + 1,
       "expected a block header"},
      {"file cut inside a block", [](auto& lines) { lines.resize(lines.size() - 3); }, rowLine(kLastCode, 4),
       "file ends inside the block of 0x7F, which has 5 of 8 rows"},
      {"missing codes",
       [](auto& lines) {
         // Yields the blank line ahead of the header, so a whole ten-line block is removed with
         // its separator.
         const auto block = [&](int code) { return lines.begin() + headerLine(code) - 2; };
         // The later block goes first: erasing 'A' would move 'Z' up ten lines, and headerLine()
         // would no longer find it.
         lines.erase(block('Z'), block('Z' + 1));
         lines.erase(block('A'), block('A' + 1));
       },
       0, "no glyph for 0x41 0x5A"},
      {"space not blank", setLine(rowLine(' ', 7), ".......X"), headerLine(' '), "the space glyph must be blank"},
      {"blank glyph", setLine(rowLine('A', 0), "........"), headerLine('A'),
       "glyph of 0x41 is blank; only space may be"},
      {"two glyphs alike", copyRows('A', 'q'), headerLine('q'),
       "glyph of 0x71 is the same as that of 0x41 on line " + std::to_string(headerLine('A'))},
  };
  for (const BadFont& bad : cases) {
    SCOPED_TRACE(bad.what);
    // Each case starts from an unspoiled font, so it holds one fault only.
    std::vector<std::string> lines = validFontLines();
    bad.spoil(lines);
    const ToolRun result = run(joinLines(lines));
    ASSERT_TRUE(result.exited) << "the tool crashed";
    EXPECT_EQ(result.exitCode, 1);
    // A fault of the whole file has no line number after the path.
    const std::string where = bad.line > 0 ? at(bad.line) : input().string() + ": ";
    EXPECT_THAT(result.errors, AllOf(StartsWith(where), HasSubstr(bad.message), EndsWith("\n")));
    // The cases share one folder and nothing here deletes out.cpp between them, so the first
    // failure here is the one to look at.
    EXPECT_FALSE(result.wroteOutput);
  }
}

// No font text is written here, so the input path names a file that does not exist.
TEST_F(FontToolTest, RejectsAMissingFileAndWrongArguments) {
  const ToolRun missing = runWithArguments("'" + input().string() + "' '" + output().string() + "'");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.errors, input().string() + ": cannot open the font text\n");
  EXPECT_FALSE(missing.wroteOutput);

  const ToolRun noArguments = runWithArguments("");
  EXPECT_EQ(noArguments.exitCode, 1);
  EXPECT_NE(noArguments.errors.find("usage: voranex_font_to_cpp"), std::string::npos);
}

}  // namespace
