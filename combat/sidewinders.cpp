// The sidewinders: after a lock, a missile climbs off its wing rail, flies to
// the gunsight as a flare and always destroys the enemy.
#include <cstddef>
#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "combat/combat_screen.h"
#include "game/game.h"
#include "game/panel.h"
#include "instruments/digits.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {

constexpr int kMirrorColumn = 320;  // the right rail's column for x is 320 - x

// A rail: its readout, and which way the figures are turned.
struct Rail {
  const panel::Readout& readout;
  bool mirrored;
  int column(int x) const { return mirrored ? kMirrorColumn - x : x; }
};

// The missile figure, for a step offset i and a rise r: the body is drawn
// behind the canopy frame, the tail and fins and the exhaust over it.
enum class Ink { View, Screen };
struct FigureLine {
  Ink ink;
  int colour;
  int dx1, y1, dx2, y2;  // column offsets from i; rows before the rise
};
constexpr FigureLine kMissileFigure[] = {
    // body
    {Ink::View, 1, 4, 153, 50, 136},
    {Ink::View, 1, 50, 136, 60, 136},
    {Ink::View, 1, 60, 136, 53, 141},
    {Ink::View, 1, 9, 162, 53, 141},
    {Ink::View, 1, 50, 136, 53, 141},
    // tail and fins
    {Ink::Screen, 1, 4, 153, 7, 157},
    {Ink::Screen, 1, 7, 157, 9, 162},
    {Ink::Screen, 1, 2, 148, 16, 148},
    {Ink::Screen, 1, 2, 148, 4, 153},
    {Ink::Screen, 1, 9, 162, 12, 165},
    {Ink::Screen, 1, 12, 165, 20, 156},
    {Ink::Screen, 1, 7, 157, 20, 152},
    // exhaust
    {Ink::Screen, 2, 4, 154, 0, 161},
    {Ink::Screen, 2, 0, 161, 8, 161},
};

constexpr int kLaunchFirst = 1, kLaunchLast = 48, kLaunchStride = 4, kLaunchRise = 3;
constexpr int kFlareFirst = 100, kFlareLast = 160, kFlareStride = 4;
constexpr int kFlareClimbEnd = 140;  // the flare rises a row a step until here
constexpr int kFlareBaseRow = 140;
constexpr int kFlareArm = 6, kFlareCore = 3;
constexpr int kFlareOuterColour = 1, kFlareCoreColour = 2;

// Every line of the figure in its own colour, or all of them in colour 0.
void drawFigure(Game& game, const Rail& rail, int i, int rise, bool erase) {
  DisplayMemory& memory = game.pf.displayMemory();
  for (const FigureLine& l : kMissileFigure) {
    const int colour = erase ? 0 : l.colour;
    const int x1 = rail.column(i + l.dx1), x2 = rail.column(i + l.dx2);
    const int y1 = l.y1 - rise, y2 = l.y2 - rise;
    if (l.ink == Ink::View) {
      viewLine(memory, x1, y1, x2, y2, colour);
    } else {
      game.pf.drawLine(x1, y1, x2, y2, colour);
    }
  }
}

void drawFlare(Game& game, int cx, int cy, bool erase) {
  Platform& pf = game.pf;
  const int outer = erase ? 0 : kFlareOuterColour;
  const int core = erase ? 0 : kFlareCoreColour;
  pf.drawLine(cx - kFlareArm, cy, cx + kFlareArm, cy, outer);
  pf.drawLine(cx, cy - kFlareArm, cx, cy + kFlareArm, outer);
  drawFullCircle(game, cx, cy, kFlareCore, outer);
  pf.drawLine(cx - kFlareCore, cy, cx + kFlareCore, cy, core);
  pf.drawLine(cx, cy - kFlareCore, cx, cy + kFlareCore, core);
}

// The missile on the rail, `count` being the rail's count.
void fireSidewinder(Game& game, std::int16_t& count, const Rail& rail) {
  // Only the lock is asked for, not combat mode: a lock outlives key C.
  if (game.combat.targetLocked != 1 || count <= 0) return;
  count = static_cast<std::int16_t>(count - 1);
  showReadout(game, rail.readout, readoutDigits(count, 1));

  int rise = 0;
  for (int i = kLaunchFirst; i <= kLaunchLast; i += kLaunchStride) {
    rise += kLaunchRise;
    drawFigure(game, rail, i, rise, false);
    game.pf.frame(kMissileFrameMs);
    drawFigure(game, rail, i, rise, true);
  }
  // From (100, 103) to the gunsight at (160, 94); mirrored from (220, 103).
  for (int i = kFlareFirst; i <= kFlareLast; i += kFlareStride) {
    if (i < kFlareClimbEnd) ++rise;
    const int cx = rail.column(i), cy = kFlareBaseRow - rise;
    drawFlare(game, cx, cy, false);
    game.pf.frame(kMissileFrameMs);
    drawFlare(game, cx, cy, true);
  }
  // No sound of its own: the lock tone goes on until the explosion.
  enemyShotDown(game);
}

}  // namespace

void fireLeftSidewinder(Game& game) {
  fireSidewinder(game, game.weapons.leftSidewinders, Rail{panel::kLeftSidewinders, false});
}

void fireRightSidewinder(Game& game) {
  fireSidewinder(game, game.weapons.rightSidewinders, Rail{panel::kRightSidewinders, true});
}

}  // namespace vx
