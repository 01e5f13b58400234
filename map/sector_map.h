#pragma once
// A magnified sector drawn from its sector map file, read anew every time.

namespace vx {

struct Game;

// Draws the segments of the file named like mapSector into the map window
// with the platform's line. A missing, unreadable or damaged file is told
// through the platform's problem report, each of its problems once a run;
// what cannot be read is not drawn, and the flight goes on.
void drawSectorMap(Game& game);

}  // namespace vx
