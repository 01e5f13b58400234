// The combat step of every tick in combat mode: the combat clock, the
// gunsight, the enemy's marker on the scope and the sidewinder lock.
#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "machine/number_text.h"
#include "platform/platform.h"
#include "sound/speaker.h"
#include "video/direct_video.h"

namespace vx {

namespace {

constexpr int kTicksPerSkillStep = 3000;
constexpr int kSkillLevels = 10;

// The scope shows the enemy at a twentieth of its columns and a tenth of its
// rows, centred on the enemy at the lock position; a place beyond the scope's
// limit is brought back in to the clamp.
struct MarkerAxis {
  int enemyCentre;
  float scale;
  int scopeCentre;
  std::int16_t lowLimit, lowClamp;
  std::int16_t highLimit, highClamp;
};
constexpr MarkerAxis kMarkerColumns{150, 0.05f, panel::kMapCentreX, 157, 159, 219, 217};
constexpr MarkerAxis kMarkerRows{88, 0.1f, panel::kMapCentreY, 129, 129, 162, 162};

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
  if (c.scopeMarkerX < kMarkerColumns.lowClamp) c.enemyOffsetX = kFarRightOffset;
  if (c.scopeMarkerX > kMarkerColumns.highClamp) c.enemyOffsetX = kFarLeftOffset;
}

std::int16_t markerPlace(std::int16_t enemy, const MarkerAxis& axis) {
  const float place = static_cast<float>(enemy - axis.enemyCentre) * axis.scale + static_cast<float>(axis.scopeCentre);
  const std::int16_t p = toInt16(static_cast<double>(place));
  if (p < axis.lowLimit) return axis.lowClamp;
  if (p > axis.highLimit) return axis.highClamp;
  return p;
}

void moveScopeMarker(Game& game) {
  Platform& pf = game.pf;
  CombatState& c = game.combat;
  ScreenBlocks& b = game.blocks;
  pf.putBlock(c.scopeMarkerX, c.scopeMarkerY, b.scopeUnderMarkerBlock, PutMode::Copy);
  c.scopeMarkerX = markerPlace(c.enemyX, kMarkerColumns);
  c.scopeMarkerY = markerPlace(c.enemyY, kMarkerRows);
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
  setLockLamp(game.pf, panel::kLampLit);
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
