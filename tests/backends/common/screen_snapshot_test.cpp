/*
 * Records one Screen again and again in a ScreenSnapshot, whose record() tells whether the picture
 * differs from the one recorded last. Each change must be told once and then no longer. The
 * changes pile up on the same Screen, so their order counts: the text cell at row 25, column 80
 * needs the 80 column mode set before it.
 */
#include "backends/common/screen_snapshot.h"

#include <functional>

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ScreenSnapshot, TellsAChangeOnlyWhenWhatThePictureIsMadeOfChanges) {
  Screen screen;
  ScreenSnapshot snapshot;
  EXPECT_TRUE(snapshot.record(screen));  // nothing shown yet
  EXPECT_FALSE(snapshot.record(screen));

  struct Change {
    const char* what;
    std::function<void(Screen&)> make;
  };
  const Change changes[] = {
      {"a pixel", [](Screen& s) { s.setPixel(319, 199, 2); }},
      {"the palette", [](Screen& s) { s.setPalette(0, 0); }},
      {"the background", [](Screen& s) { s.setPalette(1, 0); }},
      {"a character in graphics mode", [](Screen& s) { s.printText("A", false); }},
      {"the mode", [](Screen& s) { s.setTextMode(80); }},
      {"a text cell", [](Screen& s) { s.printText("X", false); }},
      {"the last text cell",
       [](Screen& s) {
         s.setCursor(25, 80);
         s.putCharacter('Z');
       }},
      {"the text width", [](Screen& s) { s.setTextMode(40); }},
      {"graphics again", [](Screen& s) { s.setGraphicsMode(); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.make(screen);
    EXPECT_TRUE(snapshot.record(screen));
    EXPECT_FALSE(snapshot.record(screen));
  }
  screen.setPixel(10, 10, 3);
  // The pixel is back at 0 when record() looks, so what counts is the state at each look, not the
  // writes between.
  screen.setPixel(10, 10, 0);  // drawn and erased between two looks
  EXPECT_FALSE(snapshot.record(screen));
}

}  // namespace
}  // namespace vx
