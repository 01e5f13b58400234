#pragma once
// Combat: combat mode with its radar scope and gunsight, the enemy aircraft,
// the gun and the sidewinders.

namespace vx {

struct Game;

void toggleCombatMode(Game& game);
void toggleMissileMode(Game& game);
void combatStep(Game& game);
void enemyStep(Game& game);
void fireGun(Game& game);
void fireLeftSidewinder(Game& game);
void fireRightSidewinder(Game& game);
void enemyShotDown(Game& game);

}  // namespace vx
