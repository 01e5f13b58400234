#pragma once
// The control stick: keypad 8, 2, 4 and 6 move two markers in the panel by a
// pixel and change the pitch and roll rates that the horizon tick integrates.

namespace vx {

struct Game;

void stickDive(Game& game);
void stickClimb(Game& game);
void stickLeft(Game& game);
void stickRight(Game& game);
void drawRollMarker(Game& game);
void drawPitchMarker(Game& game);

}  // namespace vx
