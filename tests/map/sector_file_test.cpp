// The sector map file read into segments: the format, and damaged files read
// as far as they make sense, each problem with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/sector_file.h"

namespace vx {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in vx beside the type
// it prints. Inside the unnamed namespace below it would not be found, and a failed comparison
// would show raw bytes.
void PrintTo(const SectorSegment& s, std::ostream* out) {
  *out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") colour " << s.colour;
}
void PrintTo(const SectorFileProblem& p, std::ostream* out) { *out << "line " << p.line << ": " << p.what; }

namespace {

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<SectorSegment> segments;
  std::vector<int> problemLines;  // the line of each problem, in order
};

TEST(SectorFileTest, ReadsWhatMakesSenseAndNamesTheLineOfEveryProblem) {
  // A segment across the middle of the window, in colour 2.
  const SectorSegment acrossTheWindow{160, 140, 200, 140, 2};
  // Lies outside the map window, yet it is expected back unchanged: the reader holds coordinates
  // to 16 bits, not to the window.
  const SectorSegment small{1, 2, 3, 4, 1};
  const std::vector<ReadCase> cases = {
      {"one segment", "1\r\n160,140,200,140,2\r\n", {acrossTheWindow}, {}},
      {"blanks before and after the numbers", " 1\r\n 160, 140, 200 , 140,  2 \r\n", {acrossTheWindow}, {}},
      {"LF line ends and no end on the last line", "1\n160,140,200,140,2", {acrossTheWindow}, {}},
      {"a count of 0", "0\r\n", {}, {}},
      {"fractions rounded half to even", "1\r\n1.5,2.5,3.49,-4.5,1.6\r\n", {{2, 2, 3, -4, 2}}, {}},
      {"a rounded count", "2.5\r\n1,2,3,4,1\r\n1,2,3,4,1\r\n1,2,3,4,1\r\n", {small, small}, {}},
      {"signs and exponents", "1\r\n+1,2e0,30E-1,4,1\r\n", {small}, {}},
      {"the ends of 16 bits", "1\r\n-32768,32767,0,0,0\r\n", {{-32768, 32767, 0, 0, 0}}, {}},
      {"lines after the count are not read", "1\r\n1,2,3,4,1\r\nrubbish\r\n", {small}, {}},
      {"a Ctrl-Z ends the text",
       "2\r\n1,2,3,4,1\r\n\x1A"
       "9,9,9,9,1\r\n",
       {small},
       {1}},
      {"an empty file", "", {}, {0}},
      {"a count that is no number", "many\r\n1,2,3,4,1\r\n", {}, {1}},
      {"an empty count line", "\r\n1,2,3,4,1\r\n", {}, {1}},
      {"a negative count", "-3\r\n1,2,3,4,1\r\n", {}, {1}},
      {"a count beyond the lines present", "3\r\n1,2,3,4,1\r\n1,2,3,4,1\r\n", {small, small}, {1}},
      {"a huge count", "1e30\r\n1,2,3,4,1\r\n", {small}, {1}},
      {"fewer than four commas", "2\r\n1,2,3,4\r\n1,2,3,4,1\r\n", {small}, {2}},
      {"an empty segment line", "2\r\n\r\n1,2,3,4,1\r\n", {small}, {2}},
      {"a field that is no number", "3\r\n1,x,3,4,1\r\n1,2,3,4,\r\n1,2,3,4,1\r\n", {small}, {2, 3}},
      {"text after a number", "1\r\n1,2,3,4px,1\r\n", {}, {2}},
      {"inf and nan are no numbers", "2\r\ninf,2,3,4,1\r\n1,2,nan,4,1\r\n", {}, {2, 3}},
      {"a coordinate outside 16 bits", "2\r\n1,2,32768,4,1\r\n-32769,2,3,4,1\r\n", {}, {2, 3}},
      {"a number too large for anything", "1\r\n1,2,3,1e999,1\r\n", {}, {2}},
      {"colour 3 and others",
       "4\r\n1,2,3,4,3\r\n1,2,3,4,-1\r\n1,2,3,4,1,5\r\n1,2,3,4,2.4\r\n",
       {{1, 2, 3, 4, 2}},
       {2, 3, 4}},
  };
  for (const ReadCase& c : cases) {
    const SectorFileContents read = readSectorFile(c.text);
    EXPECT_EQ(read.segments, c.segments) << c.name;
    std::vector<int> lines;
    // Here a problem needs its line and some text; the exact wording is checked in the next test.
    for (const SectorFileProblem& p : read.problems) {
      lines.push_back(p.line);
      EXPECT_FALSE(p.what.empty()) << c.name;
    }
    EXPECT_EQ(lines, c.problemLines) << c.name;
  }
}

TEST(SectorFileTest, TheProblemSaysWhatIsWrongAndWhatIsDone) {
  const auto read = readSectorFile("3\r\n1,2,3\r\n1,2,3,4,3\r\n1,y,3,4,1\r\n");
  // An assertion that ends the test, because the lines below index into the list.
  ASSERT_EQ(read.problems.size(), 3u);
  EXPECT_EQ(read.problems[0].what, "has fewer than four commas; the line is skipped");
  EXPECT_EQ(read.problems[1].what, "its colour \"3\" is not 0, 1 or 2; the line is skipped");
  EXPECT_EQ(read.problems[2].what, "its y1 \"y\" is not a number; the line is skipped");
}

TEST(SectorFileTest, TheProblemQuotesTheFileOnlyPrintableAndCut) {
  // Terminal control sequences. The message must spell such bytes out as \x1B and \x07, so that
  // printing it does not make a terminal act on them.
  const std::string escapes = "\x1b]0;pwned\x07\x1b[2J";
  // The bad count ends the reading, so the long field two lines further on adds no second problem.
  const auto read = readSectorFile(escapes + "\r\n" + "1\r\n1," + std::string(5000, 'y') + ",3,4,1\r\n");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].what, "the count \"\\x1B]0;pwned\\x07\\x1B[2J\" is not a number; no segment is drawn");
  // 5000 letters and one escape byte make the 5001 bytes told; the quote stops after 24
  // characters, before the escape byte is reached.
  const auto field = readSectorFile("1\r\n1," + std::string(5000, 'y') + "\x1b,3,4,1\r\n");
  ASSERT_EQ(field.problems.size(), 1u);
  EXPECT_EQ(field.problems[0].what,
            "its y1 \"" + std::string(24, 'y') + "... (5001 bytes)\" is not a number; the line is skipped");
}

TEST(SectorFileTest, AFileTooLargeToBeAMapGivesNoSegment) {
  std::string text = "1\r\n1,2,3,4,1\r\n";
  // Blanks fill the text up to exactly the limit. They come after the one segment the count asks
  // for, so they are not read, and a single blank more tips the size over.
  const std::string atLimit = text + std::string(kMaxSectorFileBytes - text.size(), ' ');
  EXPECT_EQ(readSectorFile(atLimit).segments.size(), 1u);
  const auto read = readSectorFile(atLimit + " ");
  EXPECT_TRUE(read.segments.empty());
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].line, 0);
}

}  // namespace
}  // namespace vx
