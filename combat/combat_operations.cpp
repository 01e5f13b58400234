// Combat mode, the enemy and the weapons come with their own issue; the keys
// and the horizon tick already call these operations, which do nothing yet.
#include "combat/combat.h"

namespace vx {

void toggleCombatMode(Game&) {}
void toggleMissileMode(Game&) {}
void combatStep(Game&) {}
void enemyStep(Game&) {}
void fireGun(Game&) {}
void fireLeftSidewinder(Game&) {}
void fireRightSidewinder(Game&) {}
void enemyShotDown(Game&) {}

}  // namespace vx
