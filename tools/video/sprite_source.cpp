// The enemy pictures: drawn as rows of X (colour 3) and . (colour 0), packed
// here into display-memory bytes, four pixels a byte, the leftmost highest.

#include <string>

#include "tools/video/video_sources.h"

namespace vx::tools {
namespace {

// A name's place here is its index in both arrays of readEnemySprites, and so its place in the
// result.
constexpr std::array<const char*, 3> kSpriteNames = {"enemyLevelSprite", "enemyBankRightSprite", "enemyBankLeftSprite"};

// Appends one row's bytes to the sprite, so calling it in file order gives the row-major layout.
void packRow(const SourceText& source, const SourceLine& line, Sprite& sprite) {
  const std::string& pixels = line.text;
  const auto width = static_cast<std::size_t>(sprite.widthBytes) * 4;
  // The exact length also keeps the pixel indexes below within the text.
  if (pixels.size() != width) {
    source.fail(line, sprite.name + ": a row of " + std::to_string(pixels.size()) + " pixels, expected " +
                          std::to_string(width));
  }
  for (std::size_t i = 0; i < width; i += 4) {
    int byte = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
      if (pixels[k] != 'X' && pixels[k] != '.') {
        source.fail(line, sprite.name + ": pixel " + std::to_string(k) + " is neither X nor '.'");
      }
      // Each step moves the earlier pixels up two bits: "XX.." goes 3, 15, 60, 240, which is F0.
      byte = byte * 4 + (pixels[k] == 'X' ? 3 : 0);
    }
    sprite.bytes.push_back(static_cast<std::uint8_t>(byte));
  }
}

}  // namespace

// Alternates between a header line and the rows it announces, with rowsLeft telling which comes
// next.
std::vector<Sprite> readEnemySprites(const SourceText& source) {
  std::array<Sprite, kSpriteNames.size()> found{};
  std::array<bool, kSpriteNames.size()> seen{};
  Sprite* current = nullptr;
  int rowsLeft = 0;
  for (const SourceLine& line : source.lines()) {
    // While rows are due, a line is taken as pixels whatever it says, so a picture one row short
    // fails on the next "sprite" line.
    if (rowsLeft > 0) {
      packRow(source, line, *current);
      --rowsLeft;
      continue;
    }
    LineReader reader(source, line);
    reader.expectWord("sprite");
    const std::string name = reader.word("sprite name");
    std::size_t index = 0;
    while (index < kSpriteNames.size() && name != kSpriteNames[index]) ++index;
    if (index == kSpriteNames.size()) reader.fail("unknown sprite \"" + name + "\"");
    if (seen[index]) reader.fail("sprite \"" + name + "\" given twice");
    seen[index] = true;
    // Points into an array of fixed size, so it stays valid while the rows are added.
    current = &found[index];
    current->name = name;
    current->widthBytes = reader.integer(1, 80, "width in bytes");
    current->height = reader.integer(1, 200, "height");
    reader.expectEnd();
    rowsLeft = current->height;
  }
  // Rows can only be due after a header, so current is not null here.
  if (rowsLeft > 0) {
    source.fail(current->name + ": " + std::to_string(rowsLeft) + " rows missing at the end");
  }
  for (std::size_t i = 0; i < kSpriteNames.size(); ++i) {
    if (!seen[i]) source.fail(std::string("sprite \"") + kSpriteNames[i] + "\" is missing");
  }
  return {found.begin(), found.end()};
}

}  // namespace vx::tools
