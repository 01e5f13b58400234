// The carrier's flight deck as the pilot sees it before the launch: the deck
// running away to the bow, its dashed centre line, the sea horizon on both
// sides and the island at the left.

#include "carrier/carrier.h"
#include "carrier/deck_picture.h"
#include "game/game.h"
#include "platform/platform.h"
#include "video/direct_video.h"

namespace vx {

namespace {
constexpr int kDeckColour = 1;
constexpr int kFillColour = 0;

// Seeds of the fills that clear the island's inside, in their order.
constexpr std::array<std::array<int, 2>, 4> kIslandFillSeeds = {{{40, 88}, {16, 88}, {40, 104}, {40, 120}}};
}  // namespace

void drawCarrierDeck(Game& game) {
  Platform& pf = game.pf;
  DisplayMemory& memory = pf.displayMemory();
  // The deck behind the canopy: far end, left and right edges.
  viewLine(memory, 145, 85, 167, 85, kDeckColour);
  viewLine(memory, 159, 85, 107, 120, kDeckColour);
  viewLine(memory, 161, 85, 213, 120, kDeckColour);
  // The pixel sets the colour and the start of the path.
  pf.setPixel(160, 85, kDeckColour);
  pf.drawPath(kCentreLinePath);
  viewLine(memory, kIslandDeckLine.x1, kIslandDeckLine.y1, kIslandDeckLine.x2, kIslandDeckLine.y2, kDeckColour);
  viewLine(memory, 167, 85, 319, 140, kDeckColour);
  // The sea horizon on either side of the deck.
  viewLine(memory, 52, 95, 105, 95, kDeckColour);
  viewLine(memory, 196, 95, 319, 95, kDeckColour);
  // The island: path, outline, and its inside cleared up to the outline.
  pf.setPixel(16, 48, kDeckColour);
  pf.drawPath(kSuperstructurePath);
  for (const DeckSegment& s : kSuperstructureLines) pf.drawLine(s.x1, s.y1, s.x2, s.y2, kDeckColour);
  for (const auto& seed : kIslandFillSeeds) pf.floodFill(seed[0], seed[1], kFillColour, kDeckColour);
}

}  // namespace vx
