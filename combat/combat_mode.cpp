// Key C switches combat mode, key S sidewinder aiming.
#include "combat/combat.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "map/map.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {

// The map window's marker limits: a marker outside them has a crossing pending.
constexpr int kMapWestEdge = 158, kMapEastEdge = 218;
constexpr int kMapNorthEdge = 129, kMapSouthEdge = 162;

constexpr int kRingColour = 1;
constexpr int kRangeRings[] = {5, 10, 15, 20};
constexpr int kOuterArcRadius = 25;

void drawScopeCross(Platform& pf, int colour) {
  pf.drawLine(kScopeCentreX, kScopeTop + 1, kScopeCentreX, kScopeBottom - 1, colour);
  pf.drawLine(kScopeLeft + 1, kScopeCentreY, kScopeRight - 1, kScopeCentreY, colour);
}

void blankScope(Platform& pf) {
  pf.drawBox(kScopeLeft, kScopeTop, kScopeRight, kScopeBottom, kScopeOutlineColour);
  pf.floodFill(kScopeCentreX, kScopeCentreY, 0, kScopeOutlineColour);
}

void settlePendingCrossing(Game& game) {
  // Each test reads the marker as the crossing before it left it.
  const MapState& m = game.map;
  if (m.mapMarkX < kMapWestEdge) crossWest(game);
  if (m.mapMarkX > kMapEastEdge) crossEast(game);
  if (m.mapMarkY < kMapNorthEdge) crossNorth(game);
  if (m.mapMarkY > kMapSouthEdge) crossSouth(game);
}

void switchOn(Game& game) {
  Platform& pf = game.pf;
  game.flight.combatMode = 1;
  settlePendingCrossing(game);
  pf.drawBox(game.map.mapMarkX, game.map.mapMarkY, game.map.mapMarkX + 1, game.map.mapMarkY + 1, 0);
  blankScope(pf);
  for (const int radius : kRangeRings) drawFullCircle(game, kScopeCentreX, kScopeCentreY, radius, kRingColour);
  pf.drawArc(kScopeCentreX, kScopeCentreY, kOuterArcRadius, kRingColour, 2.2, 4.1);
  pf.drawArc(kScopeCentreX, kScopeCentreY, kOuterArcRadius, kRingColour, 5.3, 1.0);
  pf.drawBox(kScopeLeft, kScopeTop, kScopeRight, kScopeBottom, kScopeOutlineColour);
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
  pf.drawBox(kScopeLeft, kScopeTop, kScopeRight, kScopeBottom, kScopeOutlineColour);
  drawScopeCross(pf, 0);
  pf.floodFill(kScopeCentreX, kScopeCentreY, 0, kScopeOutlineColour);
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
