// The marker's step: its period, the heading bands, the step's size and
// rounding, the hold at the border and the change into a neighbouring sector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/map/map_fixture.h"

namespace vx {
namespace {

using test::MapTest;

TEST_F(MapTest, TheMarkerStepsOnceEveryFifthPassAndNotAtAllInCombatMode) {
  fly(0);
  for (int pass = 1; pass <= 4; ++pass) updateMapPosition(game);
  EXPECT_EQ(game.map.mapRefreshCount, 4);
  EXPECT_EQ(game.map.mapY, 155.0f);
  updateMapPosition(game);
  EXPECT_EQ(game.map.mapRefreshCount, 0);
  EXPECT_EQ(game.map.mapY, 154.5f);

  game.flight.combatMode = 1;
  const DisplayMemory before = platform.displayMemory();
  for (int pass = 1; pass <= 12; ++pass) updateMapPosition(game);
  EXPECT_EQ(game.map.mapRefreshCount, 0);
  EXPECT_EQ(game.map.mapY, 154.5f);
  EXPECT_TRUE(platform.displayMemory() == before);
}

struct HeadingCase {
  int headingDeg;
  int stepX, stepY;
};

TEST_F(MapTest, TheHeadingBandsChooseOneOfFourDirections) {
  const std::vector<HeadingCase> cases = {{44, 0, -1},  {45, 1, 0},   {134, 1, 0},  {135, 0, 1}, {224, 0, 1},
                                          {225, -1, 0}, {314, -1, 0}, {315, 0, -1}, {0, 0, -1},  {360, 0, -1}};
  for (const HeadingCase& c : cases) {
    game.map = {};
    game.map.mapStepX = 7;  // left over from before: every step sets both anew
    game.map.mapStepY = 7;
    fly(c.headingDeg);
    mapStep();
    EXPECT_EQ(game.map.mapStepX, c.stepX) << c.headingDeg;
    EXPECT_EQ(game.map.mapStepY, c.stepY) << c.headingDeg;
    EXPECT_EQ(game.map.mapX, 161.0f + 0.5f * static_cast<float>(c.stepX)) << c.headingDeg;
    EXPECT_EQ(game.map.mapY, 155.0f + 0.5f * static_cast<float>(c.stepY)) << c.headingDeg;
  }
}

TEST_F(MapTest, TheDrawnMarkerIsThePositionRoundedHalfToEven) {
  fly(0);  // half a pixel a step: 154.5, 154, 153.5, 153, 152.5
  std::vector<int> rows;
  for (int i = 0; i < 5; ++i) {
    mapStep();
    rows.push_back(game.map.mapMarkY);
  }
  EXPECT_EQ(rows, (std::vector<int>{154, 154, 154, 153, 152}));
  // The marker is drawn where it stands, and nowhere else.
  EXPECT_EQ(litPixels(161, 152, 162, 153), 4);
  EXPECT_EQ(pixel(161, 152), 3);
}

TEST_F(MapTest, AtAirspeedOneTheMarkerCreepsAndStaysOnItsPixel) {
  game.flight.airspeed = 1;
  fly(90);
  mapSteps(50);
  EXPECT_NEAR(game.map.mapX, 161.25f, 1e-3f);  // fifty steps of 0.005 in single precision
  EXPECT_EQ(game.map.mapMarkX, 161);
}

TEST_F(MapTest, TheFirstStepPutsBackFourBlackPixelsWhereTheMarkerStarts) {
  platform.fillBox(161, 155, 162, 156, 2);
  fly(0);
  mapSteps(4);  // from 155 to 153: rows 155 and 156 are uncovered
  for (int y = 155; y <= 156; ++y)
    for (int x = 161; x <= 162; ++x) EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
}

TEST_F(MapTest, AtTheBorderTheMarkerIsHeldOnTheFrameLineStepAfterStep) {
  // The whole area at the start of a flight: no sector, every edge is a border.
  struct Case {
    int headingDeg;
    float x, y;
    int heldX, heldY;
  };
  const std::vector<Case> cases = {
      {270, 158.2f, 150.0f, 157, 150},
      {90, 218.8f, 150.0f, 219, 150},
      {0, 180.0f, 129.2f, 180, 128},
      {180, 180.0f, 162.8f, 180, 163},
  };
  for (const Case& c : cases) {
    game.map = {};
    placeAt(c.x, c.y);
    fly(c.headingDeg);
    for (int i = 0; i < 6; ++i) {
      mapStep();
      if (i < 2) continue;  // on its way out
      EXPECT_EQ(game.map.mapMarkX, c.heldX) << c.headingDeg << " step " << i;
      EXPECT_EQ(game.map.mapMarkY, c.heldY) << c.headingDeg << " step " << i;
    }
    EXPECT_EQ(game.map.mapSector, "");
    // Turned away, the marker leaves the frame as it was.
    fly(c.headingDeg + 180);
    mapSteps(4);
    EXPECT_TRUE(frameIsWhole()) << c.headingDeg;
  }
}

TEST_F(MapTest, TheHoldTakesTheLastStepBackAtTheAirspeedOfNow) {
  game.map.mapSector = "SW";
  game.map.mapZoom = 2;
  game.map.mapScale = 0.01f;
  placeAt(157.0f, 150.0f);
  game.map.mapStepX = -1;
  game.flight.airspeed = 40;  // the last step was made at another airspeed
  settlePendingCrossing(game);
  EXPECT_EQ(game.map.mapX, 157.4f);
  EXPECT_EQ(game.map.mapY, 150.0f);
  EXPECT_EQ(game.map.mapSector, "SW");
}

struct CrossingCase {
  const char* sector;
  int headingDeg;
  float x, y;             // just inside, so that the next step takes the marker out
  const char* newSector;  // the same as sector for a hold
  float afterX, afterY;   // the position after the step that follows the crossing
};

TEST_F(MapTest, LeavingAMagnifiedSectorChangesItOrHoldsTheMarkerBack) {
  // One pixel a step on a magnified sector at airspeed 100.
  const std::vector<CrossingCase> cases = {
      {"SW", 90, 218.0f, 150.0f, "SC", 160.0f, 150.0f},  {"SW", 270, 158.0f, 150.0f, "SW", 157.0f, 150.0f},
      {"SC", 270, 158.0f, 140.0f, "SW", 216.0f, 140.0f}, {"NC", 0, 180.0f, 129.0f, "NC", 180.0f, 128.0f},
      {"NC", 180, 190.0f, 162.0f, "SC", 190.0f, 131.0f}, {"SE", 0, 200.0f, 129.0f, "NE", 200.0f, 160.0f},
      {"NW", 90, 218.0f, 140.0f, "NC", 160.0f, 140.0f},  {"NE", 90, 218.0f, 140.0f, "NE", 219.0f, 140.0f},
      {"SC", 180, 190.0f, 162.0f, "SC", 190.0f, 163.0f},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(std::string(c.sector) + " heading " + std::to_string(c.headingDeg));
    game.map = {};
    game.map.mapSector = c.sector;
    game.map.mapZoom = 2;
    game.map.mapScale = 0.01f;
    placeAt(c.x, c.y);
    fly(c.headingDeg);
    mapStep();  // out of the window
    mapStep();  // the crossing, then the step on
    EXPECT_EQ(game.map.mapSector, c.newSector);
    EXPECT_EQ(game.map.mapX, c.afterX);
    EXPECT_EQ(game.map.mapY, c.afterY);
    EXPECT_TRUE(frameIsWhole());
  }
}

TEST_F(MapTest, AfterAChangeOfSectorTheWindowShowsTheNewSectorAndNoMarkerIsLeftOutside) {
  writeFile("SC", "1\r\n160,140,200,140,2\r\n");
  game.map.mapSector = "SW";
  game.map.mapZoom = 2;
  game.map.mapScale = 0.01f;
  placeAt(218.0f, 150.0f);
  fly(90);
  mapStep();
  ASSERT_EQ(game.map.mapMarkX, 219);  // the marker on the window's last column and the frame
  mapStep();
  EXPECT_EQ(game.map.mapSector, "SC");
  for (int x = 160; x <= 200; ++x) EXPECT_EQ(pixel(x, 140), 2) << x;
  // The window holds the new map's segment and the marker at its re-entry, nothing more.
  EXPECT_EQ(litWindowPixels(), 41 + 4);
  EXPECT_EQ(litPixels(160, 150, 161, 151), 4);
  EXPECT_TRUE(frameIsWhole());
}

TEST_F(MapTest, AReducedMapKeepsItsSectorAndLeavingTheWholeAreaThenChangesIt) {
  zoomMapIn(game);
  zoomMapOut(game);
  ASSERT_EQ(game.map.mapSector, "SW");
  ASSERT_EQ(game.map.mapZoom, 1);
  const DisplayMemory wholeArea = platform.displayMemory();
  placeAt(180.0f, 129.0f);
  fly(0);
  mapSteps(2);  // 128.5 rounds to 128: out on the north side, then the change
  EXPECT_EQ(game.map.mapSector, "NW");
  EXPECT_EQ(game.map.mapY, 160.5f);  // re-entered at 161, half a pixel on
  EXPECT_EQ(game.map.mapMarkY, 160);
  // The whole-area picture drawn again, the marker on it near the bottom.
  EXPECT_EQ(differingPixels(wholeArea, 158, 129, 219, 163, {180, 160}), 0);
  EXPECT_EQ(pixel(180, 160), 3);
  EXPECT_TRUE(frameIsWhole());
}

}  // namespace
}  // namespace vx
