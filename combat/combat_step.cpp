// The combat step of every tick in combat mode: the combat clock, the
// gunsight, the enemy's marker on the scope and the sidewinder lock.
#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "sound/speaker.h"
#include "video/direct_video.h"

namespace vx {

namespace {

constexpr int kTicksPerSkillStep = 3000;
constexpr int kSkillLevels = 10;

// The scope shows the enemy at a twentieth of its columns and a tenth of its
// rows, centred on the enemy at the lock position.
constexpr int kEnemyCentreX = 150, kEnemyCentreY = 88;
constexpr float kScopeColumnScale = 0.05f, kScopeRowScale = 0.1f;
constexpr std::int16_t kMarkerTopRow = 129, kMarkerBottomRow = 162;
constexpr std::int16_t kMarkerLeftLimit = 157, kMarkerRightLimit = 219;
constexpr std::int16_t kMarkerLeftClamp = 159, kMarkerRightClamp = 217;

// A marker at the scope's side sends the enemy round to the other side.
constexpr std::int16_t kFarRightOffset = 710, kFarLeftOffset = -450;

// The lock window around the gunsight, and where a locked enemy then stays.
constexpr int kLockLeft = 150, kLockRight = 152, kLockTop = 87, kLockBottom = 90;
constexpr std::int16_t kLockX = 151, kLockY = 88;
constexpr int kLockToneDivisor = 500;

int timeLimit(const FlightState& f) { return (kSkillLevels - f.skillLevel) * kTicksPerSkillStep; }

// The column tested is the one the previous step placed: only 157, 158 and
// 218, 219 wrap; the clamped 159 and 217 do not.
void wrapAroundScope(CombatState& c) {
  if (c.scopeMarkerX < kMarkerLeftClamp) c.enemyOffsetX = kFarRightOffset;
  if (c.scopeMarkerX > kMarkerRightClamp) c.enemyOffsetX = kFarLeftOffset;
}

std::int16_t markerColumn(std::int16_t enemyX) {
  const float column = static_cast<float>(enemyX - kEnemyCentreX) * kScopeColumnScale + kScopeCentreX;
  const std::int16_t x = toInt16(static_cast<double>(column));
  if (x < kMarkerLeftLimit) return kMarkerLeftClamp;
  if (x > kMarkerRightLimit) return kMarkerRightClamp;
  return x;
}

std::int16_t markerRow(std::int16_t enemyY) {
  const float row = static_cast<float>(enemyY - kEnemyCentreY) * kScopeRowScale + kScopeCentreY;
  const std::int16_t y = toInt16(static_cast<double>(row));
  if (y < kMarkerTopRow) return kMarkerTopRow;
  if (y > kMarkerBottomRow) return kMarkerBottomRow;
  return y;
}

void moveScopeMarker(Game& game) {
  Platform& pf = game.pf;
  CombatState& c = game.combat;
  ScreenBlocks& b = game.blocks;
  pf.putBlock(c.scopeMarkerX, c.scopeMarkerY, b.scopeUnderMarkerBlock, PutMode::Copy);
  c.scopeMarkerX = markerColumn(c.enemyX);
  c.scopeMarkerY = markerRow(c.enemyY);
  pf.grabBlock(c.scopeMarkerX, c.scopeMarkerY, c.scopeMarkerX + 1, c.scopeMarkerY + 1, b.scopeUnderMarkerBlock);
  pf.putBlock(c.scopeMarkerX, c.scopeMarkerY, b.scopeMarkerBlock, PutMode::Copy);
}

bool inLockWindow(const CombatState& c) {
  return c.enemyX >= kLockLeft && c.enemyX <= kLockRight && c.enemyY >= kLockTop && c.enemyY <= kLockBottom;
}

void lockOn(Game& game) {
  CombatState& c = game.combat;
  c.targetLocked = 1;
  c.enemyX = kLockX;
  c.enemyY = kLockY;
  c.enemyAttitude = 0;
  setLockLamp(game.pf, kLampLit);
  eraseEnemy(game.pf.displayMemory(), c.enemyDrawnX, c.enemyDrawnY);
  // The tone sounds on until another sound replaces it.
  if (game.flight.soundOn == 1) speakerTone(game.pf, kLockToneDivisor);
}

}  // namespace

void combatStep(Game& game) {
  CombatState& c = game.combat;
  c.combatTimer = static_cast<std::int16_t>(c.combatTimer + 1);
  if (c.combatTimer >= timeLimit(game.flight)) defeatByEnemy(game);

  drawGunsight(game.pf, kSightColour);
  if (game.flight.enemyHidden == 1) return;

  wrapAroundScope(c);
  moveScopeMarker(game);
  if (c.missileMode == 1) {
    drawAimingCircle(game, kSightColour);
    if (c.targetLocked != 1 && inLockWindow(c)) lockOn(game);
  }
}

}  // namespace vx
