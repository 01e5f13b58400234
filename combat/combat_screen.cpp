/*
 * Draws the figures that the combat operations share; no position is remembered here, so a figure
 * is erased by drawing it again in colour 0 at the same place.
 */
#include "combat/combat_screen.h"

#include "game/game.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {
constexpr double kCircleStart = 0.04;
}  // namespace

void drawFullCircle(Game& game, int cx, int cy, int radius, int colour) {
  const float end = 2.0f * game.flight.piValue;
  game.pf.drawArc(cx, cy, radius, colour, kCircleStart, static_cast<double>(end));
}

// The arms stop two pixels short of (160, 95), because fireGun reads that pixel for the enemy's
// colour and a line across it would hide a hit.
void drawGunsight(Platform& platform, int colour) {
  platform.drawLine(155, 95, 158, 95, colour);
  platform.drawLine(162, 95, 165, 95, colour);
  platform.drawLine(160, 90, 160, 93, colour);
  platform.drawLine(160, 97, 160, 100, colour);
}

void drawAimingCircle(Game& game, int colour) { drawFullCircle(game, kSightX, kSightY, kAimingRadius, colour); }

// Colour 0 erases the old box only while enemyX, enemyY and targetBoxShift are unchanged; locked
// at (151, 88) with shift 2, it spans (153, 88) to (168, 103).
void drawTargetBox(Game& game, int colour) {
  const CombatState& c = game.combat;
  const int x = c.enemyX + c.targetBoxShift;
  const int y = c.enemyY;
  constexpr int s = kTargetBoxSide;
  DisplayMemory& memory = game.pf.displayMemory();
  viewLine(memory, x, y, x + s, y, colour);
  viewLine(memory, x + s, y, x + s, y + s, colour);
  viewLine(memory, x, y + s, x + s, y + s, colour);
  viewLine(memory, x, y, x, y + s, colour);
}

void setLockLamp(Platform& platform, int colour) {
  platform.floodFill(panel::kLockLamp.x, panel::kLockLamp.y, colour, panel::kLampBorder);
}

}  // namespace vx
