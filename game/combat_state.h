/*
 * Holds two independent groups of 16-bit values, one for the engagement and one for ammunition and
 * kills, each with its starting values and a describe overload that reports it to a field sink.
 */
#pragma once
// Combat: the enemy aircraft, the scope marker, the lock; and the weapons.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct CombatState {
  std::int16_t combatTimer = 0;
  std::int16_t missileMode = 0;
  std::int16_t targetLocked = 0;
  std::int16_t enemyX = 150;
  // Starts below zero, so the type must stay signed: 16 unsigned bits would turn -20 into 65516.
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

// Kept apart from CombatState, so assigning a fresh CombatState leaves the rounds and kills as
// they stand.
struct WeaponState {
  std::int16_t gunRounds = 1000;
  std::int16_t leftSidewinders = 4;
  std::int16_t rightSidewinders = 4;
  std::int16_t killCount = 0;
};

// The compiler can't match these name strings to the fields, so a field added or renamed above
// must be changed here by hand.
inline void describe(const CombatState& s, FieldSink& out) {
  out.integer("combatTimer", s.combatTimer);
  out.integer("missileMode", s.missileMode);
  out.integer("targetLocked", s.targetLocked);
  out.integer("enemyX", s.enemyX);
  out.integer("enemyY", s.enemyY);
  out.integer("enemyOffsetX", s.enemyOffsetX);
  out.integer("enemyOffsetY", s.enemyOffsetY);
  out.integer("enemyJink", s.enemyJink);
  out.integer("enemyAttitude", s.enemyAttitude);
  out.integer("enemyDrawnX", s.enemyDrawnX);
  out.integer("enemyDrawnY", s.enemyDrawnY);
  out.integer("scopeMarkerX", s.scopeMarkerX);
  out.integer("scopeMarkerY", s.scopeMarkerY);
  out.integer("targetBoxShift", s.targetBoxShift);
}

inline void describe(const WeaponState& s, FieldSink& out) {
  out.integer("gunRounds", s.gunRounds);
  out.integer("leftSidewinders", s.leftSidewinders);
  out.integer("rightSidewinders", s.rightSidewinders);
  out.integer("killCount", s.killCount);
}

}  // namespace vx
