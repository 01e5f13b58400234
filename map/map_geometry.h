#pragma once
// The numbers that place the aircraft on the whole area and on a magnified
// sector. Where the map sits on the panel (its frame, window and level
// readout) is the panel's: game/panel.h.

#include <cstdint>

namespace vx::map_geometry {

// The marker has left the window when its drawn top-left pixel passes these.
inline constexpr int kWestEdge = 158;   // mapMarkX below it
inline constexpr int kEastEdge = 218;   // mapMarkX above it
inline constexpr int kNorthEdge = 128;  // mapMarkY at or above it
inline constexpr int kSouthEdge = 162;  // mapMarkY below it

// Where the marker re-enters a neighbouring sector, on the opposite side.
inline constexpr float kReenterFromEast = 217.0f;   // after crossing west
inline constexpr float kReenterFromWest = 159.0f;   // after crossing east
inline constexpr float kReenterFromSouth = 161.0f;  // after crossing north
inline constexpr float kReenterFromNorth = 130.0f;  // after crossing south

// The sectors on the whole-area map: columns W, C, E split at these mapX, rows
// N and S at this mapY.
inline constexpr float kCentreColumnFrom = 178.0f;
inline constexpr float kEastColumnFrom = 198.0f;
inline constexpr float kSouthRowFrom = 146.0f;

inline constexpr std::int16_t kWholeArea = 1;
inline constexpr std::int16_t kMagnified = 2;

}  // namespace vx::map_geometry
