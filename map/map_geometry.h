#pragma once
// Where the map sits on the panel, and the numbers that place the aircraft on
// the whole area and on a magnified sector.

#include <cstdint>

namespace vx::map_geometry {

// The frame, drawn in colour 3, and the window inside it.
inline constexpr int kFrameLeft = 157, kFrameTop = 128, kFrameRight = 220, kFrameBottom = 164;
inline constexpr int kWindowLeft = 158, kWindowTop = 129;
inline constexpr int kFrameColour = 3;
// The fill that clears the window starts here and stops at the frame.
inline constexpr int kClearSeedX = 189, kClearSeedY = 146;

// The zoom digit beside the map: its box is cleared by a fill up to colour 3,
// then the digit's path starts from its top-left pixel.
inline constexpr int kZoomBoxSeedX = 223, kZoomBoxSeedY = 150;
inline constexpr int kZoomDigitX = 224, kZoomDigitY = 150;
inline constexpr int kZoomDigitColour = 1;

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
