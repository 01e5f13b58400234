// Magnify (level 1 to 2) and reduce (level 2 to 1). Magnifying picks the sector
// under the aircraft on the whole-area map and enlarges it three times across
// and twice down into the window; reducing maps the position back. mapScale
// doubles and halves with the level, so the marker moves twice as fast on a
// magnified sector, across and down alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/panel.h"
#include "instruments/digits.h"
#include "map/map.h"
#include "map/map_geometry.h"
#include "platform/platform.h"

namespace vx {

namespace {

using namespace map_geometry;

// The level beside the map, drawn anew in its cleared box.
void showZoomDigit(Game& game) { showReadout(game, panel::kMapLevel, readoutDigits(game.map.mapZoom, 1)); }

// The new level, its scale and its digit; false, with nothing changed, in
// combat mode or when the map is at that level already.
bool changeLevel(Game& game, std::int16_t level, float scaleFactor) {
  MapState& m = game.map;
  if (game.flight.combatMode == 1 || m.mapZoom == level) return false;
  m.mapZoom = level;
  m.mapScale = m.mapScale * scaleFactor;
  showZoomDigit(game);
  return true;
}

}  // namespace

void zoomMapIn(Game& game) {
  if (!changeLevel(game, kMagnified, 2.0f)) return;
  MapState& m = game.map;

  const bool south = m.mapY >= kSouthRowFrom;
  const char row = south ? 'S' : 'N';
  const float rowOffset = south ? -163.0f : -129.0f;
  char column = 'W';
  float columnOffset = -316.0f;
  if (m.mapX >= kEastColumnFrom) {
    column = 'E';
    columnOffset = -436.0f;
  } else if (m.mapX >= kCentreColumnFrom) {
    column = 'C';
    columnOffset = -376.0f;
  }
  m.mapSector = std::string{row, column};
  m.mapY = 2.0f * m.mapY + rowOffset;
  m.mapX = 3.0f * m.mapX + columnOffset;
  redrawMap(game);
}

void zoomMapOut(Game& game) {
  if (!changeLevel(game, kWholeArea, 0.5f)) return;
  MapState& m = game.map;

  const std::string& sector = m.mapSector;
  const float rowOffset = !sector.empty() && sector[0] == 'S' ? 17.0f : 0.0f;
  float columnOffset = 0.0f;
  if (sector.size() > 1 && sector[1] == 'C') columnOffset = 20.0f;
  if (sector.size() > 1 && sector[1] == 'E') columnOffset = 40.0f;
  // 0.333 and 52.614 rather than a third and 316 / 3 / 2: the marker comes
  // back up to 0.022 pixel off, as it always did.
  m.mapX = 0.333f * m.mapX - 52.614f + columnOffset + 158.0f;
  m.mapY = 0.5f * m.mapY - 64.5f + rowOffset + 129.0f;
  redrawMap(game);
}

}  // namespace vx
