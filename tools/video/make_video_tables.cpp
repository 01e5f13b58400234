// make_video_tables: turns the readable direct-video sources of data/video into
// the C++ definitions of cockpitMask, pixelMaskTable and the enemy sprites.
//
//   make_video_tables OUTPUT.cpp VIEW_REGIONS FACE PIXEL_MASKS SPRITES
//
// The output depends on nothing but the sources, so the same sources always
// give the same bytes.

#include <iostream>
#include <string>

#include "tools/common/source_text.h"
#include "tools/video/video_sources.h"

namespace {

using vx::tools::hex2;

void emitBytes(std::string& out, const vx::tools::CockpitMaskBytes& mask, int first, int count) {
  for (int line = first; line < first + count; line += 20) {
    out += "   ";
    for (int i = line; i < line + 20 && i < first + count; ++i) {
      out += " " + hex2(mask[static_cast<std::size_t>(i)]) + ",";
    }
    out += "\n";
  }
}

void emitMask(std::string& out, const vx::tools::CockpitMaskBytes& mask) {
  out +=
      "// One code per display byte: 0 view, 1 frame and panel, 2 attitude-indicator\n"
      "// face, 9 its aircraft symbol, anything else a rim byte of the face.\n"
      "const std::array<std::uint8_t, kCockpitMaskBytes> cockpitMask{{\n";
  constexpr int kBankBytes = 8192;
  constexpr int kRowsPerBank = vx::tools::kMaskRows / 2;
  constexpr int kRowBytes = vx::tools::kMaskColumns;
  for (int bank = 0; bank < 2; ++bank) {
    for (int rowInBank = 0; rowInBank < kRowsPerBank; ++rowInBank) {
      out += "    // row " + std::to_string(rowInBank * 2 + bank) + "\n";
      emitBytes(out, mask, bank * kBankBytes + rowInBank * kRowBytes, kRowBytes);
    }
    if (bank == 0) {
      const int gap = kRowsPerBank * kRowBytes;
      out += "    // bytes " + std::to_string(gap) + ".." + std::to_string(kBankBytes - 1) + ": no pixels\n";
      emitBytes(out, mask, gap, kBankBytes - gap);
    }
  }
  out += "}};\n\n";
}

void emitPixelMasks(std::string& out, const std::array<vx::tools::PixelMaskRow, 4>& rows) {
  out +=
      "// Index 4 * (x mod 4) + colour: {AND byte, OR byte}.\n"
      "const std::array<PixelMaskEntry, 16> pixelMaskTable{{\n";
  for (const auto& row : rows) {
    out += "   ";
    for (const auto orByte : row.orBytes) {
      out += " {" + hex2(row.andByte) + ", " + hex2(orByte) + "},";
    }
    out += "\n";
  }
  out += "}};\n\n";
}

// kEnemyLevelSpriteBytes for enemyLevelSprite.
std::string bytesName(const std::string& spriteName) {
  std::string name = "k" + spriteName + "Bytes";
  if (name[1] >= 'a' && name[1] <= 'z') name[1] = static_cast<char>(name[1] - 'a' + 'A');
  return name;
}

void emitSprites(std::string& out, const std::vector<vx::tools::Sprite>& sprites) {
  out += "namespace {\n\n";
  for (const auto& sprite : sprites) {
    out += "constexpr std::uint8_t " + bytesName(sprite.name) + "[] = {\n";
    for (int row = 0; row < sprite.height; ++row) {
      out += "   ";
      for (int column = 0; column < sprite.widthBytes; ++column) {
        out += " " + hex2(sprite.bytes[static_cast<std::size_t>(row * sprite.widthBytes + column)]) + ",";
      }
      out += "  // row " + std::to_string(row) + "\n";
    }
    out += "};\n\n";
  }
  out += "}  // namespace\n\n";
  for (const auto& sprite : sprites) {
    out += "const SpriteBitmap " + sprite.name + "{" + std::to_string(sprite.widthBytes) + ", " +
           std::to_string(sprite.height) + ", " + bytesName(sprite.name) + "};\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: make_video_tables OUTPUT.cpp VIEW_REGIONS FACE PIXEL_MASKS SPRITES\n";
    return 2;
  }
  try {
    using vx::tools::SourceText;
    const auto view = SourceText::load(argv[2]);
    const auto face = SourceText::load(argv[3]);
    const auto pixelMasks = SourceText::load(argv[4]);
    const auto sprites = SourceText::load(argv[5]);

    std::string out =
        "// Generated at build time by make_video_tables from data/video. Do not edit.\n\n"
        "#include \"video/video_tables.h\"\n\n"
        "namespace vx {\n\n";
    emitMask(out, vx::tools::buildCockpitMask(view, face));
    emitPixelMasks(out, vx::tools::readPixelMasks(pixelMasks));
    emitSprites(out, vx::tools::readEnemySprites(sprites));
    out += "\n}  // namespace vx\n";
    vx::tools::writeGeneratedFile(argv[1], out);
  } catch (const std::exception& error) {
    std::cerr << "make_video_tables: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
