/*
 * Rounds the marker's position to a pixel and grabs the picture there, before the marker is drawn
 * over it.
 */
#include "map/marker.h"

#include "game/game.h"
#include "machine/number_text.h"
#include "platform/platform.h"

namespace vx {

void saveUnderMarker(Game& game) {
  MapState& m = game.map;
  m.mapMarkX = toInt16(static_cast<double>(m.mapX));
  m.mapMarkY = toInt16(static_cast<double>(m.mapY));
  game.pf.grabBlock(m.mapMarkX, m.mapMarkY, m.mapMarkX + 1, m.mapMarkY + 1, game.blocks.markerUnderBlock);
}

}  // namespace vx
