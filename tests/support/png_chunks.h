#pragma once
// What a test reads from a PNG file without a PNG library: the size from its
// header and the pixels-per-unit of its pHYs chunk.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace vx::test {

struct PngFacts {
  std::uint32_t width = 0, height = 0;
  // Pixels a unit across and down, when the file says.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> pixelsPerUnit;
};

inline std::optional<PngFacts> readPngFacts(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  PngFacts facts;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = word(at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    if (type == "IHDR") facts = {word(at + 8), word(at + 12), std::nullopt};
    if (type == "pHYs" && length == 9) facts.pixelsPerUnit = std::pair{word(at + 8), word(at + 12)};
    if (type == "IDAT") break;  // pHYs comes before the pixels
    at += 12 + length;
  }
  return facts;
}

}  // namespace vx::test
