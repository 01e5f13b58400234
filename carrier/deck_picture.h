#pragma once
// The parts of the deck picture that the launch takes apart again: the two
// drawing paths and the superstructure's ten lines, which the launch erases
// in the order they were drawn.

#include <array>
#include <string_view>

namespace vx {

// A dashed centre line from row 85 down to row 120, the dashes growing toward
// the viewer.
inline constexpr std::string_view kCentreLinePath = "D1BD2D1BD2D2BD2D3BD3D4BD4D5BD5D1";
// Masts and the top of the carrier's island at the left of the view.
inline constexpr std::string_view kSuperstructurePath = "D4R23L23D4R4U4D4R4D23U23R4U10R4D10L4R8D23U23R4U3D3";

struct DeckSegment {
  int x1, y1, x2, y2;
};

// The island's outline, drawn over everything (frame and panel included).
inline constexpr std::array<DeckSegment, 10> kSuperstructureLines = {{
    {20, 78, 20, 100},
    {20, 78, 0, 80},
    {20, 78, 52, 80},
    {52, 80, 52, 96},
    {52, 96, 20, 100},
    {20, 100, 0, 96},
    {52, 96, 70, 100},
    {70, 100, 0, 114},
    {70, 100, 70, 128},
    {70, 128, 0, 160},
}};

// The deck line from the far end of the deck to the island; the launch
// erases it with the island.
inline constexpr DeckSegment kIslandDeckLine = {147, 85, 70, 104};

}  // namespace vx
