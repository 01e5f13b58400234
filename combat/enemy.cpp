// The enemy aircraft: a random jink, a drift across the windscreen against the
// bank, and its picture drawn behind the canopy frame.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "machine/number_text.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {

constexpr int kJinkPeriod = 20;       // passes
constexpr float kLevelDrift = 3.14f;  // columns a step in level flight, less the bank
constexpr int kStickCentre = 188;
constexpr int kHighestOffset = -40, kLowestOffset = 0;  // rows relative to the horizon
constexpr int kLeftEdge = 5, kRightEdge = 295;
constexpr int kBankThreshold = 3;  // columns moved before a banked picture shows

// +1, 0 or -1, each a third of the time.
std::int16_t drawJink(Platform& pf) {
  return static_cast<std::int16_t>(1 - static_cast<int>(std::floor(pf.randomUnit() * 3.0f)));
}

// The new offsets and position. A far enemy's offsets and position stay
// within 16 bits: the sums saturate instead of wrapping round.
void move(Game& game) {
  const FlightState& f = game.flight;
  CombatState& c = game.combat;
  const float drifted = static_cast<float>(c.enemyJink + c.enemyOffsetX) + (kLevelDrift - f.rollAngle);
  c.enemyOffsetX = toInt16(static_cast<double>(drifted));
  const int offsetY = c.enemyOffsetY + c.enemyJink + f.stickY - kStickCentre;
  c.enemyOffsetY = static_cast<std::int16_t>(std::clamp(offsetY, kHighestOffset, kLowestOffset));
  c.enemyX = toInt16(static_cast<double>(c.enemyOffsetX + f.horizonX1 + c.enemyJink));
  c.enemyY = toInt16(static_cast<double>(c.enemyOffsetY + f.horizonY));
}

std::int16_t attitudeOfMove(const CombatState& c) {
  if (c.enemyDrawnX + kBankThreshold < c.enemyX) return 1;
  if (c.enemyDrawnX - kBankThreshold > c.enemyX) return -1;
  return 0;
}

}  // namespace

void enemyStep(Game& game) {
  const FlightState& f = game.flight;
  CombatState& c = game.combat;
  DisplayMemory& memory = game.pf.displayMemory();
  // The enemy moves only in the tick of a pitch step.
  if (f.pitchTickCount > 1) return;

  // A locked enemy stays where the lock put it and is only drawn again.
  if (c.targetLocked != 1) {
    // During such a pass every enemy step draws a new jink.
    if (f.frameCount % kJinkPeriod == 0) c.enemyJink = drawJink(game.pf);
    const bool atEdge = c.enemyX < kLeftEdge || c.enemyX > kRightEdge;
    eraseEnemy(memory, c.enemyDrawnX, c.enemyDrawnY);
    move(game);
    // Moved but not drawn: the next erase is again at the old place.
    if (atEdge) return;
    c.enemyAttitude = attitudeOfMove(c);
  }

  drawEnemy(memory, c.enemyX, c.enemyY, c.enemyAttitude);
  c.enemyDrawnX = c.enemyX;
  c.enemyDrawnY = c.enemyY;
  if (c.missileMode == 1) {
    c.targetBoxShift = c.enemyAttitude == 0 ? kLevelBoxShift : 0;
    drawTargetBox(game, kTargetBoxColour);
  }
}

}  // namespace vx
