// The description language of the pictures: what its own operations expand
// into, and how its faults are reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "backends/common/draw_script.h"
#include "tests/data/pictures/cockpit_picture.h"
#include "tools/pictures/picture_description.h"
#include "video/video_tables.h"

namespace vx::tools {
namespace {

namespace fs = std::filesystem;
using test::drawReadout;
using test::pixel;
using test::pointText;

// Drives a description through expandDescription and, where a picture is wanted, on through
// runDrawScript to a Screen whose pixels are then checked. Each test writes its files into a
// scratch folder that SetUp makes and TearDown removes. drawn() takes the path that must succeed
// and fault() the one that must fail; both write their text to main.txt and offer the folder
// "more" for includes. Neither stops the test when the outcome is the wrong one: they record a
// failure and return an empty result.
class Description : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests apart that run at the same time in separate
    // processes.
    dir = fs::temp_directory_path() / ("voranex-description-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, and a file left by an earlier run could satisfy an include
    // that should fail.
    fs::remove_all(dir);
    fs::create_directories(dir / "more");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The stream is a temporary that closes at the end of the statement, which puts the text on disk
  // before the caller expands it. A name such as "more/letters.txt" needs its folder to exist
  // already.
  void write(const fs::path& name, const std::string& text) { std::ofstream(dir / name) << text; }

  // The description in `main.txt` drawn on a screen; a fault fails the test.
  Screen drawn(const std::string& text) {
    write("main.txt", text);
    Screen screen;
    const auto expanded = expandDescription(dir / "main.txt", {dir / "more"});
    if (const auto* error = std::get_if<DescriptionError>(&expanded)) {
      ADD_FAILURE() << error->where << ": " << error->message;
      // ADD_FAILURE does not leave the function, hence the explicit return of the untouched
      // screen; the caller's pixel checks still run and may fail too.
      return screen;
    }
    // This line number counts lines of the expanded script, which differ from those of main.txt
    // once an include has been replaced.
    if (const auto error = runDrawScript(std::get<ExpandedDescription>(expanded).script, screen))
      ADD_FAILURE() << "line " << error->lineNumber << ": " << error->message;
    return screen;
  }

  DescriptionError fault(const std::string& text) {
    write("main.txt", text);
    const auto expanded = expandDescription(dir / "main.txt", {dir / "more"});
    const auto* error = std::get_if<DescriptionError>(&expanded);
    if (error == nullptr) {
      ADD_FAILURE() << "no fault in: " << text;
      return {};
    }
    // Returned by value, because the pointer leads into the local variant.
    return *error;
  }

  fs::path dir;
};

TEST_F(Description, IncludesAreFoundBesideTheDescriptionThenInTheIncludeFolders) {
  write("beside.txt", "pset 1 1 1\n");
  write("more/letters.txt", "glyph A .X. X.X XXX X.X X.X\n");
  const Screen screen = drawn("include beside.txt\ninclude letters.txt\nlabel 10 20 2 A\n");
  EXPECT_EQ(pixel(screen, 1, 1), 1);
  EXPECT_EQ(pixel(screen, 11, 20), 2);  // the top of the A
  EXPECT_EQ(pixel(screen, 10, 20), 0);
  // The glyph's rows run downward from y = 20, and its third row, XXX, lands on y = 22 and starts
  // at x = 10. The top row .X. leaves x = 10 blank and sets x = 11.
  EXPECT_EQ(pixel(screen, 10, 22), 2);
}

TEST_F(Description, EveryScriptLineKnowsTheDescriptionLineItCameFrom) {
  write("part.txt", "# a comment\nline 0 0 5 5 1\n");
  write("main.txt", "pset 0 0 1\ninclude part.txt\nbox 1 1 4 4 2\n");
  const auto expanded = std::get<ExpandedDescription>(expandDescription(dir / "main.txt"));
  // Five lines were written, but the include line is replaced by the part's lines and the comment
  // yields nothing, leaving three. The check has to stop the test here, since the indexing below
  // relies on it.
  ASSERT_EQ(expanded.origins.size(), 3u);
  EXPECT_EQ(expanded.origins[0], (dir / "main.txt").string() + ":1");
  EXPECT_EQ(expanded.origins[1], (dir / "part.txt").string() + ":2");
  EXPECT_EQ(expanded.origins[2], (dir / "main.txt").string() + ":3");
}

TEST_F(Description, FaultsNameTheFileAndLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"pset 1 1 1\ninclude nowhere.txt\n", "nowhere.txt was not found"},
      {"glyph A .X. XX\n", "one width"},
      {"label 1 1 1 B\n", "no glyph for 'B'"},
      {"digits 1 1 12a\n", "digits takes"},
      {"view-edge 1 0 0 10\n", "view-edge takes"},
      {"polygon 1 0 0 5 5\n", "three corners"},
      {"\n\ntext 1 1 1 9 A\n", "scale"},
  };
  for (const auto& c : cases) {
    const DescriptionError error = fault(c.text);
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " gives: " << error.message;
  }
  EXPECT_EQ(fault("\n\ntext 1 1 1 9 A\n").where, (dir / "main.txt").string() + ":3");
}

TEST_F(Description, DigitsAreDrawnAsThePanelDrawsItsReadouts) {
  const Screen screen = drawn("fillbox 0 0 40 20 3\nfillbox 9 9 30 15 0\ndigits 10 10 1984\n");
  Screen expected;
  expected.fillBox(0, 0, 40, 20, 3);
  expected.fillBox(9, 9, 30, 15, 0);
  drawReadout(expected, 10, 10, "1984");
  // The range is exactly the outer filled box, which catches digits that spill over the dark
  // window as well as wrong ones inside it.
  for (int y = 0; y <= 20; ++y)
    for (int x = 0; x <= 40; ++x) EXPECT_EQ(pixel(screen, x, y), pixel(expected, x, y)) << pointText(x, y);
}

TEST_F(Description, TheViewAndTheIndicatorFaceComeFromTheCockpitMask) {
  const Screen screen = drawn("fillbox 0 0 319 199 3\nview-clear\nadi-face 1 2 147 0\n");
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int code = cockpitMask[displayOffset(x, y)];
      // A rim code holds two bits for each of its four pixels, and a pixel may be drawn when both
      // are set. CF is 11 00 11 11, so only its second pixel is kept. The named codes are ruled
      // out first because they stand for the whole byte and are not read as bit pairs.
      const bool drawable = code == kMaskFace || (code != kMaskView && code != kMaskFrame && code != kMaskSymbol &&
                                                  ((code >> pixelShift(x)) & 3) == 3);
      // The fill's colour 3 survives only where the mask says frame; every other code is given a
      // new value below.
      int expected = 3;
      if (code == kMaskView) {
        expected = 0;
      } else if (drawable) {
        expected = y < 147 ? 1 : 2;
      } else if (code != kMaskFrame) {
        expected = 0;  // kept by the mask: the marks' colour
      }
      ASSERT_EQ(pixel(screen, x, y), expected) << pointText(x, y) << " of mask code " << code;
    }
}

TEST_F(Description, ViewEdgesFollowTheViewAtTheirDistance) {
  const Screen screen =
      drawn("fillbox 0 0 319 199 3\nview-clear\nview-edge 1 0 0 319 199\nview-edge 2 0 0 319 199 2\n");
  // Row 100: the left side window ends at pixel 75, the windscreen starts at 92.
  EXPECT_EQ(pixel(screen, 75, 100), 0);
  // The edge at distance 2 is drawn later but must not cover this one: pixel 76 touches the view
  // and stays 1, while 77 takes 2.
  EXPECT_EQ(pixel(screen, 76, 100), 1);
  EXPECT_EQ(pixel(screen, 77, 100), 2);
  // Nine pixels from 75 and eight from 92, beyond both edges, this pixel keeps the fill.
  EXPECT_EQ(pixel(screen, 84, 100), 3);
  EXPECT_EQ(pixel(screen, 90, 100), 2);
  EXPECT_EQ(pixel(screen, 91, 100), 1);
  EXPECT_EQ(pixel(screen, 92, 100), 0);
}

TEST_F(Description, ShapesStayWithinTheirOutlines) {
  const Screen screen = drawn("disc 100 100 10 1\npolygon 2 10 10 30 10 30 20\ndither 50 50 53 51 3\n");
  int inside = 0;
  for (int y = 80; y <= 120; ++y)
    for (int x = 80; x <= 120; ++x) {
      if (pixel(screen, x, y) != 1) continue;
      ++inside;
      // The disc is flattened to look round on the screen: radius 10 across gives 10 * 214 / 256,
      // about 8.36, down. The limit of 1.1 leaves room for rounding: 8 rows below the centre gives
      // 0.92 and passes, 9 rows gives 1.16 and fails.
      const double dx = (x - 100) / 10.0, dy = (y - 100) / (10.0 * 214.0 / 256.0);
      EXPECT_LE(dx * dx + dy * dy, 1.1) << pointText(x, y);
    }
  // The full area is about 263 pixels. Without this lower bound, an empty or much too small disc
  // would pass the loop.
  EXPECT_GT(inside, 230);  // about pi * 10 * 8.4
  EXPECT_EQ(pixel(screen, 29, 11), 2);
  EXPECT_EQ(pixel(screen, 11, 19), 0);  // below the polygon's slanted edge
  EXPECT_EQ(pixel(screen, 50, 50), 3);
  // The dither is a checkerboard: here pixels with an even x + y are set, and 51 + 50 is odd.
  EXPECT_EQ(pixel(screen, 51, 50), 0);
  EXPECT_EQ(pixel(screen, 51, 51), 3);
}

}  // namespace
}  // namespace vx::tools
