// The map window painted anew for the current level and sector: the marker
// erased, the frame drawn again (the marker may have stood on it), the window
// cleared, the picture of the level, and the pixels under the marker's new
// place saved. The marker itself is drawn by the next map step.
#include "game/game.h"
#include "game/panel.h"
#include "map/map.h"
#include "map/map_geometry.h"
#include "map/marker.h"
#include "map/sector_map.h"
#include "platform/platform.h"

namespace vx {

using namespace map_geometry;

void redrawMap(Game& game) {
  Platform& pf = game.pf;
  const MapState& m = game.map;
  pf.drawBox(m.mapMarkX, m.mapMarkY, m.mapMarkX + 1, m.mapMarkY + 1, 0);
  constexpr panel::Box kFrame = panel::kMapFrame;
  pf.drawBox(kFrame.left, kFrame.top, kFrame.right, kFrame.bottom, panel::kMapFrameColour);
  pf.floodFill(panel::kMapCentreX, panel::kMapCentreY, 0, panel::kMapFrameColour);
  if (m.mapZoom == kMagnified) {
    drawSectorMap(game);
  } else {
    // Xor on the cleared window gives the picture exactly as it was grabbed.
    pf.putBlock(panel::kMapWindow.left, panel::kMapWindow.top, game.blocks.wholeMapBlock, PutMode::Xor);
  }
  saveUnderMarker(game);
}

}  // namespace vx
