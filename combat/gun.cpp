// The gun: a rattle, converging tracers, two rounds off the counter, and a
// hit when the enemy's picture lies under the middle of the gunsight.
#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "game/panel.h"
#include "instruments/digits.h"
#include "platform/platform.h"
#include "sound/speaker.h"

namespace vx {

namespace {

constexpr int kRoundsPerBurst = 2;
constexpr int kRattleSteps = 1;
constexpr int kTracerColour = 2;
constexpr int kEnemyColour = 3;  // only the enemy picture has this colour under the sight
constexpr std::uint16_t kEvenDashes = 0xFF00, kOddDashes = 0x00FF;

// From the lower corners of the windscreen to the sight, each broken where
// the canopy strut crosses it. Drawn unmasked, over the frame.
struct Tracer {
  int x1, y1, x2, y2;
};
constexpr Tracer kTracers[] = {
    {0, 160, 90, 124},
    {104, 118, 160, 96},
    {319, 160, 232, 124},
    {216, 118, 160, 96},
};

void drawTracers(Platform& pf, int colour, std::uint16_t style) {
  for (const Tracer& t : kTracers) pf.drawLine(t.x1, t.y1, t.x2, t.y2, colour, style);
}

// One dash pattern shown for a frame, then cleared with the same pattern.
void flashTracers(Platform& pf, std::uint16_t style) {
  drawTracers(pf, kTracerColour, style);
  pf.frame(kTracerFrameMs);
  drawTracers(pf, 0, style);
}

}  // namespace

void fireGun(Game& game) {
  Platform& pf = game.pf;
  const FlightState& f = game.flight;
  // The counter falls by two a burst; after a landing it is odd, so the gun
  // stops at the last round rather than running on below 0.
  if (game.combat.missileMode == 1 || f.combatMode != 1 || game.weapons.gunRounds < kRoundsPerBurst) return;
  if (f.soundOn == 1) {
    noiseBurst(pf, kRattleSteps);
    speakerTone(pf, f.engineToneDivisor);
  }
  for (int round = 0; round < 2; ++round) {
    flashTracers(pf, kEvenDashes);
    flashTracers(pf, kOddDashes);
  }
  game.weapons.gunRounds = static_cast<std::int16_t>(game.weapons.gunRounds - kRoundsPerBurst);
  showGunRounds(game);
  if (pf.readPixel(kSightX, kSightY) == kEnemyColour) enemyShotDown(game);
}

}  // namespace vx
