#pragma once
// Combat: combat mode with its radar scope and gunsight, the enemy aircraft,
// the gun and the sidewinders, and the defeat when the enemy is not shot down
// in time.

namespace vx {

struct Game;

// Key C: the map becomes the radar scope and the gunsight is drawn, or the
// map comes back.
void toggleCombatMode(Game& game);
// Key S: sidewinder aiming on or off, while an enemy is in the sky and a
// rail holds a missile.
void toggleMissileMode(Game& game);
// Every tick in combat mode: the combat clock, the gunsight, the scope marker,
// the aiming circle and the lock. Does not return when the clock runs out.
void combatStep(Game& game);
// Every tick while the enemy is in the sky: its jink, drift and picture.
void enemyStep(Game& game);

// The space bar: a burst of the gun.
void fireGun(Game& game);
// Keys Z and X: a sidewinder off the left or right rail, after a lock.
void fireLeftSidewinder(Game& game);
void fireRightSidewinder(Game& game);
// The kill: the explosion at the gunsight and the bookkeeping.
void enemyShotDown(Game& game);

// The enemy has won: the shattered canopy, a wait, then the debriefing.
// Never returns (DebriefingTransfer).
[[noreturn]] void defeatByEnemy(Game& game);

}  // namespace vx
