// The kill: an explosion of 25 growing rings at the gunsight, the disc
// cleared, and the sky emptied for the next enemy.
#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "platform/platform.h"
#include "sound/speaker.h"

namespace vx {

namespace {

constexpr int kCentreX = 160, kCentreY = 96;
constexpr int kRings = 25;
constexpr int kRimColour = 3;
constexpr int kRumbleDivisor = 0;  // the timer's lowest tone

// The ring colours run 2, 3, 1, 2, 3, 1, ...
int nextRingColour(int colour) { return colour + 1 == 4 ? 1 : colour + 1; }

void explode(Game& game) {
  Platform& pf = game.pf;
  int colour = 1;
  for (int radius = 1; radius <= kRings; ++radius) {
    if (game.flight.soundOn == 1) speakerTone(pf, kRumbleDivisor);
    drawFullCircle(game, kCentreX, kCentreY, radius - 1, 0);
    colour = nextRingColour(colour);
    drawFullCircle(game, kCentreX, kCentreY, radius, colour);
    pf.floodFill(kCentreX, kCentreY, colour - 1, colour);
    pf.frame(kExplosionRingFrameMs);
  }
  // The disc is cleared with everything in it, and its rim erased.
  drawFullCircle(game, kCentreX, kCentreY, kRings, kRimColour);
  pf.floodFill(kCentreX, kCentreY, 0, kRimColour);
  drawFullCircle(game, kCentreX, kCentreY, kRings, 0);
}

}  // namespace

void enemyShotDown(Game& game) {
  Platform& pf = game.pf;
  CombatState& c = game.combat;
  c.combatTimer = 0;
  explode(game);
  game.weapons.killCount = static_cast<std::int16_t>(game.weapons.killCount + 1);
  game.flight.enemyHidden = 1;
  // A missile fired after key C kills with the map shown: the scope's block
  // is not put there.
  if (game.flight.combatMode != 0) {
    pf.putBlock(c.scopeMarkerX, c.scopeMarkerY, game.blocks.scopeUnderMarkerBlock, PutMode::Copy);
  }
  c.targetLocked = 0;
  c.missileMode = 0;
  setLockLamp(pf, panel::kLampDark);
  if (game.flight.soundOn == 1) speakerTone(pf, game.flight.engineToneDivisor);
}

}  // namespace vx
