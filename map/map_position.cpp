// The marker's move, once every mapRefreshPeriod passes: the crossings of a
// marker that has left the window, then one step along the axis the heading
// points to, by a distance proportional to the airspeed.
#include "game/game.h"
#include "map/map.h"
#include "map/map_geometry.h"
#include "map/marker.h"
#include "platform/platform.h"

namespace vx {

namespace {

using namespace map_geometry;

// The heading in whole degrees gives one of the four map directions.
void setStepFromHeading(MapState& m, std::int16_t headingDeg) {
  m.mapStepX = 0;
  m.mapStepY = 0;
  if (headingDeg > 314 || headingDeg < 45) {
    m.mapStepY = -1;
  } else if (headingDeg < 135) {
    m.mapStepX = 1;
  } else if (headingDeg < 225) {
    m.mapStepY = 1;
  } else {
    m.mapStepX = -1;
  }
}

}  // namespace

void updateMapPosition(Game& game) {
  // In combat mode the window shows the radar scope; the passes are not counted.
  if (game.flight.combatMode == 1) return;
  MapState& m = game.map;
  m.mapRefreshCount = static_cast<std::int16_t>(m.mapRefreshCount + 1);
  if (m.mapRefreshCount != m.mapRefreshPeriod) return;
  m.mapRefreshCount = 0;

  settlePendingCrossing(game);

  Platform& pf = game.pf;
  pf.putBlock(m.mapMarkX, m.mapMarkY, game.blocks.markerUnderBlock, PutMode::Copy);
  setStepFromHeading(m, game.flight.headingDeg);
  m.mapX += mapStepDistance(m.mapStepX, game.flight.airspeed, m.mapScale);
  m.mapY += mapStepDistance(m.mapStepY, game.flight.airspeed, m.mapScale);
  saveUnderMarker(game);
  pf.putBlock(m.mapMarkX, m.mapMarkY, game.blocks.markerBlock, PutMode::Copy);
}

}  // namespace vx
