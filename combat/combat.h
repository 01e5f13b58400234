#pragma once
// Combat: combat mode with its radar scope and gunsight, the enemy aircraft,
// the gun and the sidewinders.

#include <cstdint>

namespace vx {

struct Game;

struct CombatState {
  std::int16_t combatTimer = 0;
  std::int16_t missileMode = 0;
  std::int16_t targetLocked = 0;
  std::int16_t enemyX = 150;
  std::int16_t enemyY = -20;
  std::int16_t enemyOffsetX = 0;
  std::int16_t enemyOffsetY = 0;
  std::int16_t enemyJink = 0;
  std::int16_t enemyAttitude = 0;
  std::int16_t enemyDrawnX = 0;
  std::int16_t enemyDrawnY = 0;
  std::int16_t scopeMarkerX = 189;
  std::int16_t scopeMarkerY = 146;
  std::int16_t targetBoxShift = 0;  // 2 when the last picture drawn was the level one
};

struct WeaponState {
  std::int16_t gunRounds = 1000;
  std::int16_t leftSidewinders = 4;
  std::int16_t rightSidewinders = 4;
  std::int16_t killCount = 0;
};

void toggleCombatMode(Game& game);
void toggleMissileMode(Game& game);
void combatStep(Game& game);
void enemyStep(Game& game);
void fireGun(Game& game);
void fireLeftSidewinder(Game& game);
void fireRightSidewinder(Game& game);
void enemyShotDown(Game& game);

}  // namespace vx
