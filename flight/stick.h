#pragma once
// The control stick: keypad 8, 2, 4 and 6 move two markers in the panel by a
// pixel and change the pitch and roll rates that the horizon tick integrates.

#include <cstdint>

namespace vx {

struct Game;

struct StickState {
  std::int16_t stickLeftColour = 1;
  std::int16_t stickRightColour = 1;
  std::int16_t stickTopColour = 1;
  std::int16_t stickBottomColour = 1;
};

void stickDive(Game& game);
void stickClimb(Game& game);
void stickLeft(Game& game);
void stickRight(Game& game);
void drawRollMarker(Game& game);
void drawPitchMarker(Game& game);

}  // namespace vx
