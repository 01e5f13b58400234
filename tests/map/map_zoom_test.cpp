// Magnify and reduce: the sector under the aircraft, the transforms, the scale,
// the zoom digit, the keys that change nothing; the redraw of both levels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/panel.h"
#include "machine/screen.h"
#include "tests/map/map_fixture.h"
#include "tests/support/digit_glyphs.h"

namespace vx {
namespace {

using test::MapTest;

class MapZoomTest : public MapTest {
 protected:
  // The level shown beside the map, or '?' when no digit is there.
  char zoomDigit() const {
    for (std::size_t d = 0; d < test::kDigitGlyphs.size(); ++d) {
      bool same = true;
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          same = same && (pixel(224 + c, 150 + r) == 1) ==
                             (test::kDigitGlyphs[d][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X');
      if (same) return static_cast<char>('0' + d);
    }
    return '?';
  }
};

TEST_F(MapZoomTest, MagnifyingAtTheStartShowsSectorSouthWest) {
  zoomMapIn(game);
  EXPECT_EQ(game.map.mapSector, "SW");
  EXPECT_EQ(game.map.mapX, 167.0f);
  EXPECT_EQ(game.map.mapY, 147.0f);
  EXPECT_EQ(game.map.mapScale, 0.01f);
  EXPECT_EQ(game.map.mapZoom, 2);
  EXPECT_EQ(zoomDigit(), '2');
  zoomMapOut(game);
  EXPECT_EQ(game.map.mapScale, 0.005f);
  EXPECT_EQ(game.map.mapZoom, 1);
  EXPECT_EQ(zoomDigit(), '1');
}

TEST_F(MapZoomTest, TheSectorThresholdsSplitTheWholeArea) {
  const float belowCentre = std::nextafter(178.0f, 0.0f);
  const float belowEast = std::nextafter(198.0f, 0.0f);
  const float belowSouth = std::nextafter(146.0f, 0.0f);
  struct Case {
    float x, y;
    const char* sector;
    float c2, r2;
  };
  const std::vector<Case> cases = {
      {belowCentre, belowSouth, "NW", -316.0f, -129.0f}, {178.0f, belowSouth, "NC", -376.0f, -129.0f},
      {belowEast, 146.0f, "SC", -376.0f, -163.0f},       {198.0f, 146.0f, "SE", -436.0f, -163.0f},
      {158.0f, 129.0f, "NW", -316.0f, -129.0f},          {219.0f, 163.0f, "SE", -436.0f, -163.0f},
  };
  for (const Case& c : cases) {
    game.map = {};
    game.map.mapX = c.x;
    game.map.mapY = c.y;
    zoomMapIn(game);
    EXPECT_EQ(game.map.mapSector, c.sector) << c.x << "," << c.y;
    EXPECT_EQ(game.map.mapX, 3.0f * c.x + c.c2) << c.sector;
    EXPECT_EQ(game.map.mapY, 2.0f * c.y + c.r2) << c.sector;
  }
}

TEST_F(MapZoomTest, MagnifyThenReduceComesBackWithinAFewHundredthsOfAPixel) {
  const std::vector<std::array<float, 2>> places = {{161.0f, 155.0f},  {158.3f, 129.0f}, {177.9f, 145.5f},
                                                    {185.25f, 140.0f}, {197.5f, 150.0f}, {210.0f, 131.0f},
                                                    {219.0f, 163.0f},  {199.0f, 146.0f}};
  for (const auto& [x, y] : places) {
    game.map = {};
    game.map.mapX = x;
    game.map.mapY = y;
    zoomMapIn(game);
    const std::string sector = game.map.mapSector;
    zoomMapOut(game);
    EXPECT_EQ(game.map.mapY, y) << x << "," << y;
    EXPECT_LT(std::fabs(game.map.mapX - x), 0.025f) << x << "," << y;
    const float offset = sector[1] == 'W' ? 0.158f : sector[1] == 'C' ? 0.178f : 0.198f;
    EXPECT_NEAR(game.map.mapX, 0.999f * x + offset, 1e-4f) << x << "," << y;
    EXPECT_EQ(game.map.mapSector, sector);
  }
}

TEST_F(MapZoomTest, OverTheWholeWindowTheRoundTripMovesTheMarkerLessThanTwoAndAHalfHundredthsOfAPixel) {
  // Every place across the whole-area window, two hundredths of a pixel apart.
  float largest = 0.0f, at = 0.0f;
  for (int step = 0; step <= 3100; ++step) {
    const float x = 158.0f + 0.02f * static_cast<float>(step);
    game.map = {};
    game.map.mapX = x;
    game.map.mapY = 140.0f;
    zoomMapIn(game);
    zoomMapOut(game);
    const float moved = std::fabs(game.map.mapX - x);
    if (moved > largest) largest = moved, at = x;
  }
  // The most is at the east edge: 0.198 - 0.001 x at x = 220.
  EXPECT_LT(largest, 0.025f) << "at " << at;
  EXPECT_GT(largest, 0.02f) << "at " << at;
}

TEST_F(MapZoomTest, MagnifyOnAMagnifiedMapAndReduceOnTheWholeAreaChangeNothing) {
  const MapState start = game.map;
  const DisplayMemory cockpit = platform.displayMemory();
  zoomMapOut(game);  // already the whole area: not even the digit is drawn again
  EXPECT_TRUE(platform.displayMemory() == cockpit);
  EXPECT_EQ(game.map.mapX, start.mapX);
  EXPECT_EQ(game.map.mapScale, start.mapScale);

  zoomMapIn(game);
  const MapState magnified = game.map;
  platform.fillBox(223, 150, 227, 155, 2);  // would be cleared by a new digit
  const DisplayMemory before = platform.displayMemory();
  zoomMapIn(game);
  EXPECT_TRUE(platform.displayMemory() == before);
  EXPECT_EQ(game.map.mapX, magnified.mapX);
  EXPECT_EQ(game.map.mapY, magnified.mapY);
  EXPECT_EQ(game.map.mapScale, magnified.mapScale);
}

TEST_F(MapZoomTest, InCombatModeNeitherKeyActs) {
  game.flight.combatMode = 1;
  const DisplayMemory before = platform.displayMemory();
  zoomMapIn(game);
  EXPECT_EQ(game.map.mapZoom, 1);
  game.map.mapZoom = 2;
  game.map.mapSector = "SW";
  zoomMapOut(game);
  EXPECT_EQ(game.map.mapZoom, 2);
  EXPECT_EQ(game.map.mapX, 161.0f);
  EXPECT_TRUE(platform.displayMemory() == before);
}

TEST_F(MapZoomTest, TheWholeAreaComesBackExactlyAsTheCockpitShowedIt) {
  const DisplayMemory cockpit = platform.displayMemory();
  zoomMapIn(game);
  zoomMapOut(game);
  EXPECT_EQ(differingPixels(cockpit, panel::kMapFrame.left, panel::kMapFrame.top, panel::kMapFrame.right,
                            panel::kMapFrame.bottom),
            0);
}

TEST_F(MapZoomTest, AMagnifiedSectorIsDrawnFromItsFileReadAnewAtEveryRedraw) {
  writeFile("SW", "1\r\n160,140,200,140,2\r\n");
  zoomMapIn(game);
  for (int x = 160; x <= 200; ++x) EXPECT_EQ(pixel(x, 140), 2) << x;
  EXPECT_EQ(litWindowPixels(), 41);  // the segment alone: the marker is not drawn by the redraw

  writeFile("SW", "1\r\n 170, 135, 170, 160, 1\r\n");  // blanks before the numbers
  redrawMap(game);
  EXPECT_EQ(pixel(180, 140), 0);
  for (int y = 135; y <= 160; ++y) EXPECT_EQ(pixel(170, y), 1) << y;
  EXPECT_EQ(litWindowPixels(), 26);

  writeFile("SW", "0\r\n");
  redrawMap(game);
  EXPECT_EQ(litWindowPixels(), 0);
  EXPECT_TRUE(frameIsWhole());
  EXPECT_TRUE(backend.problems.empty());
}

TEST_F(MapZoomTest, ASectorSegmentIsDrawnOverTheCockpitMaskWithThePlatformsLine) {
  // The view behind the canopy would keep a direct-video line out; the
  // platform's line goes everywhere, even beyond the window.
  writeFile("SW", "1\r\n150,100,230,100,1\r\n");
  zoomMapIn(game);
  for (int x = 150; x <= 230; ++x) EXPECT_EQ(pixel(x, 100), 1) << x;
}

TEST_F(MapZoomTest, MagnifyingWithTheMarkerOnTheFrameDoesNotLeakTheFill) {
  placeAt(180.0f, 129.2f);
  fly(0);
  mapSteps(3);  // held on the frame line at the top
  ASSERT_EQ(game.map.mapMarkY, 128);
  // The black gutter around the frame in another colour, so that a fill
  // escaping through the marker's place would show.
  platform.drawBox(156, 127, 221, 165, 2);
  const DisplayMemory before = platform.displayMemory();
  zoomMapIn(game);
  // Outside the frame only the zoom digit's box changed.
  int changedOutside = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool insideFrame = x >= 157 && x <= 220 && y >= 128 && y <= 164;
      const bool digitBox = x >= 223 && x <= 229 && y >= 149 && y <= 155;
      if (!insideFrame && !digitBox && pixel(x, y) != pixelAt(before, x, y)) ++changedOutside;
    }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_TRUE(frameIsWhole());
}

}  // namespace
}  // namespace vx
