#pragma once
// The readable sources of the direct-video constants, parsed and checked.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/source_text.h"

namespace vx::tools {

inline constexpr int kMaskBytes = 16192;  // both banks and the gap between them
inline constexpr int kMaskRows = 200;
inline constexpr int kMaskColumns = 80;  // byte columns a row

using CockpitMaskBytes = std::array<std::uint8_t, kMaskBytes>;

// The mask from the view-region table and the attitude-indicator face table.
CockpitMaskBytes buildCockpitMask(const SourceText& viewRegions, const SourceText& face);

struct PixelMaskRow {
  std::uint8_t andByte = 0;
  std::array<std::uint8_t, 4> orBytes{};  // colours 0..3
};
// Four rows, by x mod 4.
std::array<PixelMaskRow, 4> readPixelMasks(const SourceText& source);

struct Sprite {
  std::string name;
  int widthBytes = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;  // row-major
};
// The three enemy pictures, in the order enemyLevelSprite, enemyBankRightSprite,
// enemyBankLeftSprite whatever their order in the file.
std::vector<Sprite> readEnemySprites(const SourceText& source);

}  // namespace vx::tools
