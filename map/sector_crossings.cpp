// A marker that has left the window: into the neighbouring sector, where the
// map is drawn anew and the marker re-enters on the opposite side, or, at the
// border of the flying area, held back by taking the last step back.
#include <array>
#include <string_view>

#include "game/game.h"
#include "map/map.h"
#include "map/map_geometry.h"
#include "map/marker.h"

namespace vx {

namespace {

using namespace map_geometry;

struct SectorChange {
  std::string_view from;
  std::string_view to;
};

// Each crossing's changes, the first matching name deciding; any other name
// (the empty one of a flight that has never magnified included) is the border.
constexpr std::array<SectorChange, 4> kWestChanges{{{"NC", "NW"}, {"NE", "NC"}, {"SC", "SW"}, {"SE", "SC"}}};
constexpr std::array<SectorChange, 4> kEastChanges{{{"NC", "NE"}, {"NW", "NC"}, {"SC", "SE"}, {"SW", "SC"}}};
constexpr std::array<SectorChange, 3> kNorthChanges{{{"SW", "NW"}, {"SC", "NC"}, {"SE", "NE"}}};
constexpr std::array<SectorChange, 3> kSouthChanges{{{"NW", "SW"}, {"NC", "SC"}, {"NE", "SE"}}};

enum class Axis { Across, Down };

template <std::size_t N>
void cross(Game& game, const std::array<SectorChange, N>& changes, Axis axis, float reentry) {
  MapState& m = game.map;
  for (const SectorChange& change : changes) {
    if (m.mapSector != change.from) continue;
    m.mapSector = std::string(change.to);
    // The redraw saves the pixels where the marker stands now, still outside
    // the window; the next step puts them back before moving on from the
    // re-entry coordinate.
    redrawMap(game);
    (axis == Axis::Across ? m.mapX : m.mapY) = reentry;
    return;
  }
  // The border: the last step taken back, with the airspeed and scale of now.
  m.mapX -= mapStepDistance(m.mapStepX, game.flight.airspeed, m.mapScale);
  m.mapY -= mapStepDistance(m.mapStepY, game.flight.airspeed, m.mapScale);
}

}  // namespace

void settlePendingCrossing(Game& game) {
  // After a change of sector the marker still stands outside on the crossed
  // side, so the test of the opposite edge does not fire.
  const MapState& m = game.map;
  if (m.mapMarkX < kWestEdge) cross(game, kWestChanges, Axis::Across, kReenterFromEast);
  if (m.mapMarkX > kEastEdge) cross(game, kEastChanges, Axis::Across, kReenterFromWest);
  if (m.mapMarkY <= kNorthEdge) cross(game, kNorthChanges, Axis::Down, kReenterFromSouth);
  if (m.mapMarkY > kSouthEdge) cross(game, kSouthChanges, Axis::Down, kReenterFromNorth);
}

}  // namespace vx
