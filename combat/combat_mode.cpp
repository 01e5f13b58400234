// Key C switches combat mode, key S sidewinder aiming.
#include "combat/combat.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "map/map.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {

using panel::kMapCentreX, panel::kMapCentreY, panel::kMapFrame, panel::kMapFrameColour;

constexpr int kRingColour = 1;
constexpr int kRangeRings[] = {5, 10, 15, 20};
constexpr int kOuterArcRadius = 25;

void drawScopeCross(Platform& pf, int colour) {
  pf.drawLine(kMapCentreX, kMapFrame.top + 1, kMapCentreX, kMapFrame.bottom - 1, colour);
  pf.drawLine(kMapFrame.left + 1, kMapCentreY, kMapFrame.right - 1, kMapCentreY, colour);
}

void blankScope(Platform& pf) {
  pf.drawBox(kMapFrame.left, kMapFrame.top, kMapFrame.right, kMapFrame.bottom, kMapFrameColour);
  pf.floodFill(kMapCentreX, kMapCentreY, 0, kMapFrameColour);
}

void switchOn(Game& game) {
  Platform& pf = game.pf;
  game.flight.combatMode = 1;
  // A marker outside the window has its crossing settled before the scope covers it.
  settlePendingCrossing(game);
  pf.drawBox(game.map.mapMarkX, game.map.mapMarkY, game.map.mapMarkX + 1, game.map.mapMarkY + 1, 0);
  blankScope(pf);
  for (const int radius : kRangeRings) drawFullCircle(game, kMapCentreX, kMapCentreY, radius, kRingColour);
  pf.drawArc(kMapCentreX, kMapCentreY, kOuterArcRadius, kRingColour, 2.2, 4.1);
  pf.drawArc(kMapCentreX, kMapCentreY, kOuterArcRadius, kRingColour, 5.3, 1.0);
  pf.drawBox(kMapFrame.left, kMapFrame.top, kMapFrame.right, kMapFrame.bottom, kMapFrameColour);
  drawScopeCross(pf, kRingColour);
  // The enemy's marker waits for the first combat step with the enemy in the sky.
}

void switchOff(Game& game) {
  Platform& pf = game.pf;
  CombatState& c = game.combat;
  game.flight.combatMode = 0;
  game.flight.enemyHidden = 1;
  eraseEnemy(pf.displayMemory(), c.enemyDrawnX, c.enemyDrawnY);
  // A lock and its lamp stay: the enemy comes back to the lock position.
  c.missileMode = 0;
  pf.drawBox(kMapFrame.left, kMapFrame.top, kMapFrame.right, kMapFrame.bottom, kMapFrameColour);
  drawScopeCross(pf, 0);
  pf.floodFill(kMapCentreX, kMapCentreY, 0, kMapFrameColour);
  redrawMap(game);
  drawGunsight(pf, 0);
  drawTargetBox(game, 0);
  drawAimingCircle(game, 0);
}

}  // namespace

void toggleCombatMode(Game& game) {
  if (game.flight.combatMode != 0) {
    switchOff(game);
  } else {
    switchOn(game);
  }
}

void toggleMissileMode(Game& game) {
  const WeaponState& w = game.weapons;
  if (w.leftSidewinders == 0 && w.rightSidewinders == 0) return;
  if (game.flight.combatMode == 0 || game.flight.enemyHidden == 1) return;
  // Switching off draws nothing: the aiming circle stays until something covers it.
  CombatState& c = game.combat;
  c.missileMode = c.missileMode == 1 ? 0 : 1;
}

}  // namespace vx
