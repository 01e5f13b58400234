#pragma once
// The cursor of line input, as the period machine showed it while a line was
// read: an underline in the two bottom pixel rows of the cell where the reply
// goes, in the colour of the text. It is drawn into the window's own picture
// only, never into display memory, so screenshots, dumps and headless runs
// do not see it. It does not blink: a blink would redraw the whole window
// several times a second while the game only waits.

#include "machine/screen.h"
#include "machine/screen_image.h"

namespace vx {

// Draws the cursor at the screen's text cursor into `image`, the picture
// renderScreen made of `screen`. A cursor outside the screen draws nothing.
void drawLineCursor(const Screen& screen, ScreenImage& image);

}  // namespace vx
