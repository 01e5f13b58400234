#pragma once
// The parts of a map step that the marker's move, the crossings and the
// redraw share.

#include <cstdint>

namespace vx {

struct Game;

// How far one map step moves along one axis: direction × airspeed × scale,
// in single precision and in that order.
inline float mapStepDistance(std::int16_t direction, std::int16_t airspeed, float scale) {
  return static_cast<float>(direction) * static_cast<float>(airspeed) * scale;
}

// mapMarkX and mapMarkY from mapX and mapY (rounded, a half to the even
// neighbour), and the 2 x 2 pixels there saved in markerUnderBlock.
void saveUnderMarker(Game& game);

}  // namespace vx
