#pragma once
// Drawing straight into display memory, only where the cockpit mask lets it:
// the view through the canopy (viewLine, the enemy sprites) or the face of the
// attitude indicator (adiLine). What moves behind the canopy frame is drawn
// with these, so it never paints over the frame or the panel.
//
// Coordinates are the game's 16-bit values; the walk is done in wider
// integers, so ends far off the screen are safe.

#include <cstdint>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"

namespace vx {

// The line from (x1, y1) to (x2, y2), on view pixels of rows 15..176 only.
void viewLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour);
// The same line, written from its strokes when `memo` keeps them, and kept
// there when drawn: for lines drawn again or erased tick after tick. A memo
// serves one kind of line only (its strokes hold that window's mask).
void viewLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour);
// The line on the attitude indicator's face (columns 102..148, rows 128..166),
// with its memo as viewLine's.
void adiLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour);
// The attitude indicator's band: the adiLines from (x1, y1) to (x2, y2) moved
// by k * (ox, oy) for k = -1, 0, 1, 2, in that order, the first two in colourA,
// the others in colourB.
void adiBand(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int ox, int oy, int colourA,
             int colourB);
// The enemy picture with its top-left byte at (x, y): banked right for
// attitude > 0, banked left for < 0, level (four rows lower) for 0.
void drawEnemy(DisplayMemory& memory, int x, int y, int attitude);
// Colour 0 on the 6 bytes by 17 rows whose top-left byte holds (x, y).
void eraseEnemy(DisplayMemory& memory, int x, int y);

}  // namespace vx
