#pragma once
// The fixed places of combat on the screen and the few figures that several
// combat operations draw: the gunsight, the aiming circle, the target box,
// the lock lamp, the game's full circles.

#include <cstdint>

#include "game/panel.h"

namespace vx {

struct Game;
class Platform;

// The radar scope occupies the map's frame (panel::kMapFrame), centred on
// the map's middle.

// The middle of the gunsight, kept free of its own lines, and the aiming circle around it.
inline constexpr int kSightX = 160, kSightY = 95;
inline constexpr int kAimingRadius = 6;
inline constexpr int kSightColour = 2;

// The target box: 16 x 16 around the enemy, moved 2 columns on for the level picture.
inline constexpr int kTargetBoxSide = 15;
inline constexpr int kTargetBoxColour = 2;
inline constexpr std::int16_t kLevelBoxShift = 2;

// A full circle as the game draws every one: an arc from 0.04 radians round to
// 2 x piValue, which leaves its gap at 3 o'clock.
void drawFullCircle(Game& game, int cx, int cy, int radius, int colour);

void drawGunsight(Platform& platform, int colour);
void drawAimingCircle(Game& game, int colour);
// The four view lines of the box at the enemy's position and the kept shift.
void drawTargetBox(Game& game, int colour);
void setLockLamp(Platform& platform, int colour);

}  // namespace vx
