// The six sector map files of the build's data folder: their format, their
// place in the map window, and that they and the whole-area map of the cockpit
// picture show the same flying area, each sector enlarged three times across
// and twice down.

#include <gtest/gtest.h>
#include <climits>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "machine/number_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/data/pictures/cockpit_picture.h"
#include "tools/maps/flying_area.h"

namespace vx {

namespace tools {
void PrintTo(const Sector& s, std::ostream* out) { *out << s.name; }
}  // namespace tools

namespace {

using test::builtDataFile;
using test::cockpit;
using test::pixel;
using test::pointText;
using tools::kSectors;
using tools::MapSegment;
using tools::Sector;

std::string fileText(const std::filesystem::path& path) {
  std::string problem;
  const auto text = readWholeFile(path, &problem);
  EXPECT_TRUE(text) << path << " " << problem;
  return text.value_or("");
}

std::optional<int> wholeNumber(std::string_view text) {
  const auto value = wholeInteger(text);
  if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

// Reads a sector file strictly: every line ends in CR LF, the first holds the
// count, then exactly that many lines of five integers separated by commas.
std::vector<MapSegment> readSectorFile(std::string_view name) {
  const std::string text = fileText(builtDataFile(name));
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find("\r\n");
    if (end == std::string_view::npos) {
      ADD_FAILURE() << name << ": a line does not end in CR LF";
      return {};
    }
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  if (lines.empty()) {
    ADD_FAILURE() << name << " is empty";
    return {};
  }
  const auto count = wholeNumber(lines[0]);
  if (!count || *count + 1 != static_cast<int>(lines.size())) {
    ADD_FAILURE() << name << ": the count line \"" << lines[0] << "\" does not give the " << lines.size() - 1
                  << " segment lines";
    return {};
  }
  std::vector<MapSegment> segments;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<int> fields;
    std::string_view line = lines[i];
    for (;;) {
      const auto comma = line.find(',');
      const auto value = wholeNumber(line.substr(0, comma));
      if (!value) break;
      fields.push_back(*value);
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
    if (fields.size() != 5) {
      ADD_FAILURE() << name << " line " << i + 1 << " \"" << lines[i] << "\" is not five integers";
      continue;
    }
    segments.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  return segments;
}

tools::FlyingArea flyingArea() {
  const auto parsed =
      tools::parseFlyingArea(fileText(std::filesystem::path(VORANEX_SOURCE_DIR) / "data/maps/flying_area.txt"));
  if (const auto* error = std::get_if<tools::AreaError>(&parsed)) {
    ADD_FAILURE() << "flying_area.txt:" << error->lineNumber << ": " << error->message;
    return {};
  }
  return std::get<tools::FlyingArea>(parsed);
}

class SectorFile : public testing::TestWithParam<Sector> {};

TEST_P(SectorFile, ParsesAndLiesInTheWindowInTheMapColours) {
  const Sector& sector = GetParam();
  const auto segments = readSectorFile(sector.name);
  EXPECT_GE(segments.size(), 10u) << sector.name << " shows hardly anything";
  for (const MapSegment& s : segments) {
    for (const auto& [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}}) {
      EXPECT_TRUE(x >= 158 && x <= 219 && y >= 129 && y <= 163)
          << sector.name << ": " << pointText(x, y) << " lies outside the window";
    }
    EXPECT_TRUE(s.colour == 1 || s.colour == 2) << sector.name << ": colour " << s.colour;
  }
}

TEST_P(SectorFile, IsWhatTheFlyingAreaDescriptionGives) {
  const Sector& sector = GetParam();
  EXPECT_EQ(fileText(builtDataFile(sector.name)), tools::sectorFileText(tools::sectorSegments(flyingArea(), sector)));
}

// Where a whole-area map pixel lies in this sector's magnified window.
struct Magnified {
  double x, y;
};
Magnified magnify(const Sector& sector, double wholeX, double wholeY) {
  return {3.0 * wholeX - 316 - 60.0 * sector.column, 2.0 * wholeY - 129 - 34.0 * sector.row};
}

// Both ways: every drawn pixel of the magnified sector has, at the place it
// shrinks to, a pixel of its colour on the whole-area map; and every pixel of
// the whole-area map within the sector has, at its magnified place, a pixel of
// its colour on the sector map (within the one pixel that rounding moves them).
TEST_P(SectorFile, ShowsTheWholeAreaMapOfItsSectorEnlarged) {
  const Sector& sector = GetParam();
  Screen magnified;
  for (const MapSegment& s : readSectorFile(sector.name)) magnified.drawLine(s.x1, s.y1, s.x2, s.y2, s.colour);
  auto near = [](const Screen& screen, int x, int y, int dx, int dy, int colour) {
    for (int py = y - dy; py <= y + dy; ++py)
      for (int px = x - dx; px <= x + dx; ++px)
        if (onScreen(px, py) && pixel(screen, px, py) == colour) return true;
    return false;
  };
  int checked = 0;
  for (int y = 129; y <= 163; ++y)
    for (int x = 158; x <= 219; ++x) {
      const int colour = pixel(magnified, x, y);
      if (colour == 0) continue;
      ++checked;
      const double wholeX = (x + 316 + 60.0 * sector.column) / 3.0, wholeY = (y + 129 + 34.0 * sector.row) / 2.0;
      EXPECT_TRUE(
          near(cockpit(), static_cast<int>(std::lround(wholeX)), static_cast<int>(std::lround(wholeY)), 1, 1, colour))
          << sector.name << ": " << pointText(x, y) << " is not on the whole-area map near "
          << pointText(static_cast<int>(std::lround(wholeX)), static_cast<int>(std::lround(wholeY)));
    }
  EXPECT_GT(checked, 50);
  for (int y = 129; y <= 163; ++y)
    for (int x = 158; x <= 219; ++x) {
      const int colour = pixel(cockpit(), x, y);
      const auto m = magnify(sector, x, y);
      if (colour == 0 || m.x < 160 || m.x > 217 || m.y < 130 || m.y > 162) continue;
      EXPECT_TRUE(near(magnified, static_cast<int>(std::lround(m.x)), static_cast<int>(std::lround(m.y)), 3, 2, colour))
          << sector.name << ": whole-area map pixel " << pointText(x, y) << " is missing near "
          << pointText(static_cast<int>(std::lround(m.x)), static_cast<int>(std::lround(m.y)));
    }
}

INSTANTIATE_TEST_SUITE_P(SectorMaps, SectorFile, testing::ValuesIn(kSectors),
                         [](const testing::TestParamInfo<Sector>& p) { return std::string(p.param.name); });

// The whole-area map of the cockpit picture is the flying area's description
// drawn at a third across and a half down, and nothing else.
TEST(WholeAreaMap, IsTheFlyingAreaDrawnIntoTheWindow) {
  Screen expected;
  for (const MapSegment& s : tools::wholeMapSegments(flyingArea())) expected.drawLine(s.x1, s.y1, s.x2, s.y2, s.colour);
  for (int y = 129; y <= 163; ++y)
    for (int x = 158; x <= 219; ++x) EXPECT_EQ(pixel(cockpit(), x, y), pixel(expected, x, y)) << pointText(x, y);
}

// The marker first stands at (161, 155) on the whole-area map, and its first
// step puts back four black pixels there: the map has them black already.
TEST(WholeAreaMap, TheMarkersFirstPlaceIsBlack) {
  for (int y = 155; y <= 156; ++y)
    for (int x = 161; x <= 162; ++x) EXPECT_EQ(pixel(cockpit(), x, y), 0) << pointText(x, y);
}

}  // namespace
}  // namespace vx
