// The steam-catapult launch: the island disappears, the deck rushes away and
// narrows to the bow while the airspeed needle climbs, the bow passes under
// the aircraft, and then the throttle decides between the sky and the sea.

#include <cstdint>

#include "carrier/carrier.h"
#include "carrier/carrier_pace.h"
#include "carrier/deck_picture.h"
#include "game/game.h"
#include "game/panel.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {
constexpr int kLaunchThrottleLimit = 264;  // 41 opening steps from idle
constexpr int kLaunchAirspeedStep = 4;
constexpr int kFirstRunLength = 20;
constexpr int kSecondRunLength = 10;
constexpr int kErase = 0, kDraw = 1;
constexpr std::uint16_t kDashA = 0x0F0F, kDashB = 0xF0F0;

// The island, its path drawn again in colour 0 and its outline erased.
void clearSuperstructure(Game& game) {
  Platform& pf = game.pf;
  pf.setPixel(16, 48, kErase);
  pf.drawPath(kSuperstructurePath);
  for (const DeckSegment& s : kSuperstructureLines) pf.drawLine(s.x1, s.y1, s.x2, s.y2, kErase);
  viewLine(pf.displayMemory(), kIslandDeckLine.x1, kIslandDeckLine.y1, kIslandDeckLine.x2, kIslandDeckLine.y2, kErase);
}

// The five deck lines with the far end b rows down and 2b wider. The first
// three go over everything, the two outer ones stay behind the canopy.
void movingDeckLines(Game& game, int b, int colour) {
  Platform& pf = game.pf;
  pf.drawLine(145 - b, 85 + b, 167 + b, 85 + b, colour);
  pf.drawLine(159 - b, 85 + b, 107, 120, colour);
  pf.drawLine(161 + b, 85 + b, 213, 120, colour);
  viewLine(pf.displayMemory(), 147 - b, 85 + b, 0, 125, colour);
  viewLine(pf.displayMemory(), 167 + b, 85 + b, 319, 140, colour);
}

// The sea horizon closes over the deck as it moves away.
void closingHorizon(Game& game, int b) {
  DisplayMemory& memory = game.pf.displayMemory();
  if (b > kFirstRunLength / 2) {
    viewLine(memory, 0, 95, 319, 95, kDraw);
    return;
  }
  viewLine(memory, 0, 95, 3 * b + 107, 95, kDraw);
  viewLine(memory, 196 - 2 * b, 95, 319, 95, kDraw);
}

// The dashes of the centre line shift down with the deck's far end.
void movingCentreLine(Game& game, int b) {
  Platform& pf = game.pf;
  pf.drawLine(160, 85 + b, 160, 120, kErase, kDashA);
  pf.drawLine(160, 87 + b, 160, 120, kDraw, kDashB);
  pf.drawLine(160, 87 + b, 160, 120, kErase, kDashB);
  pf.drawLine(160, 85 + b, 160, 120, kDraw, kDashA);
}

// The five lines of the bow as it sinks below the view: the far end k rows
// further down, the near corners k pixels closer together.
void bowLines(Game& game, int k, int colour) {
  Platform& pf = game.pf;
  pf.drawLine(125, 105 + k, 187, 105 + k, colour);
  pf.drawLine(139, 105 + k, 107 + k, 120, colour);
  pf.drawLine(181, 105 + k, 213 - k, 120, colour);
  viewLine(pf.displayMemory(), 127, 105 + k, 0, 125 + k, colour);
  viewLine(pf.displayMemory(), 187, 105 + k, 319, 140 + k, colour);
}
}  // namespace

void launchAirspeedStep(Game& game) {
  FlightState& f = game.flight;
  // No clamp here: twenty steps from 1 end at 81.
  f.airspeed = static_cast<std::int16_t>(f.airspeed + kLaunchAirspeedStep);
  game.pf.putBlock(panel::kAirspeedFace.left, panel::kAirspeedFace.top, game.blocks.airspeedFaceBlock, PutMode::Copy);
  drawTableRow(game.pf, game.tables.airspeedNeedleTable, f.airspeed, 3);
}

void catapultLaunch(Game& game) {
  clearSuperstructure(game);
  for (int b = 0; b < kFirstRunLength;) {
    launchAirspeedStep(game);
    movingDeckLines(game, b, kErase);
    ++b;
    movingDeckLines(game, b, kDraw);
    closingHorizon(game, b);
    movingCentreLine(game, b);
    game.pf.frame(kLaunchStepMs);
  }
  for (int k = 0; k < kSecondRunLength;) {
    bowLines(game, k, kErase);
    ++k;
    bowLines(game, k, kDraw);
    game.pf.frame(kBowStepMs);
  }
  bowLines(game, kSecondRunLength, kErase);
  game.pf.drawLine(160, 105, 160, 120, kErase);
  if (game.flight.throttlePos > kLaunchThrottleLimit) splashIntoSea(game);
}

}  // namespace vx
