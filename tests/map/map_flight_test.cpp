// The map through whole headless flights: the keys, the marker on the panel,
// the crossings, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/display_memory.h"
#include "machine/picture_file.h"
#include "machine/screen.h"
#include "map/sector_file.h"
#include "platform/files.h"
#include "tests/support/scripted_run.h"

namespace vx {
namespace {

using test::ScriptedRun;

const std::filesystem::path kBuiltData(VORANEX_BUILD_DATA_DIR);

std::string builtFile(const std::string& name) {
  std::string problem;
  const auto bytes = readWholeFile(kBuiltData / name, &problem);
  EXPECT_TRUE(bytes) << name << " " << problem;
  return bytes.value_or("");
}

DisplayMemory screenOf(const std::string& pictureBytes) {
  DisplayMemory memory{};
  const auto fault = decodePicture(pictureBytes, memory);
  EXPECT_FALSE(fault) << *fault;
  return memory;
}

// A flight that has just left the catapult, flying north at airspeed 81 or 82.
std::string launched() { return test::startFirstFlight("Maverick") + test::launch(); }

// Banked right for a while and level again: the flight heads east (58 degrees).
const char* kTurnEast = "key 6 4\npass 20\nkey 4 8\npass 20\nkey 6 4\npass 3\n";
// The mirror image: the flight heads west (312 degrees).
const char* kTurnWest = "key 4 4\npass 20\nkey 6 8\npass 20\nkey 4 4\npass 3\n";

// Dumps named NAME0, NAME1, ... every five passes (one map step each).
std::string dumpsEveryStep(const std::string& name, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "pass 5\ndump " + name + std::to_string(i) + "\n";
  return script;
}

// The dumps of dumpsEveryStep just before and just after mapSector first
// changed from `from`; nothing if it never did (or did before the first).
std::optional<std::pair<nlohmann::json, nlohmann::json>> firstChangeOfSector(const ScriptedRun& run,
                                                                             const std::string& name, int count,
                                                                             const std::string& from) {
  for (int i = 1; i < count; ++i) {
    auto after = run.dump(name + std::to_string(i));
    if (after["mapSector"] == from) continue;
    auto before = run.dump(name + std::to_string(i - 1));
    if (before["mapSector"] != from) return std::nullopt;
    return std::pair{std::move(before), std::move(after)};
  }
  return std::nullopt;
}

// The cockpit picture with some pixels painted over, put in the run's directory
// where the program finds it before its own.
void paintCockpit(ScriptedRun& run, const std::vector<std::pair<std::pair<int, int>, int>>& pixels) {
  DisplayMemory memory = screenOf(builtFile("COCKPIT."));
  for (const auto& [place, colour] : pixels) putPixel(memory, place.first, place.second, colour);
  run.writeFile("COCKPIT.", encodePicture(memory));
}

TEST(MapFlightTest, MagnifyingAtTheStartDrawsSectorSouthWestFromItsFile) {
  ScriptedRun run;
  ASSERT_EQ(run.run(launched() + "key M\npass 1\ndump magnified\nshot magnified\n"), 0);
  const auto dump = run.dump("magnified");
  EXPECT_EQ(dump["mapSector"], "SW");
  EXPECT_EQ(dump["mapX"], 167.0);
  EXPECT_EQ(dump["mapY"], 147.0);
  EXPECT_FLOAT_EQ(dump["mapScale"].get<float>(), 0.01f);
  EXPECT_EQ(dump["mapZoom"], 2);

  // The window as the file draws it on a cleared window; the marker comes at the first step.
  ASSERT_LT(dump["mapRefreshCount"].get<int>(), 5);
  Screen expected;
  expected.setGraphicsMode();
  const SectorFileContents sw = readSectorFile(builtFile("SW"));
  ASSERT_FALSE(sw.segments.empty());
  EXPECT_TRUE(sw.problems.empty());
  for (const SectorSegment& s : sw.segments) expected.drawLine(s.x1, s.y1, s.x2, s.y2, s.colour);
  const DisplayMemory shot = screenOf(run.file("magnified.bin"));
  int differing = 0;
  for (int y = 129; y <= 163; ++y)
    for (int x = 158; x <= 219; ++x) differing += pixelAt(shot, x, y) != expected.readPixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

TEST(MapFlightTest, ReduceOnTheWholeAreaAndMagnifyOnASectorChangeNothing) {
  ScriptedRun run;
  const std::string script = launched() + "pass 1\nshot before\nkey N\npass 1\nshot reduced\ndump reduced\n" +
                             "key M\npass 1\nshot magnified\ndump magnified\nkey M\npass 1\nshot again\ndump again\n";
  ASSERT_EQ(run.run(script), 0);
  EXPECT_EQ(run.dump("reduced")["mapZoom"], 1);
  EXPECT_EQ(run.dump("again")["mapZoom"], 2);
  EXPECT_FLOAT_EQ(run.dump("again")["mapScale"].get<float>(), 0.01f);
  EXPECT_EQ(run.dump("again")["mapSector"], "SW");
  // The zoom digit's box is drawn only by a change of level.
  const auto before = screenOf(run.file("before.bin")), reduced = screenOf(run.file("reduced.bin"));
  const auto magnified = screenOf(run.file("magnified.bin")), again = screenOf(run.file("again.bin"));
  int changedByN = 0, changedByM = 0, changedBySecondM = 0;
  for (int y = 147; y <= 157; ++y)
    for (int x = 221; x <= 231; ++x) {
      changedByN += pixelAt(before, x, y) != pixelAt(reduced, x, y) ? 1 : 0;
      changedByM += pixelAt(reduced, x, y) != pixelAt(magnified, x, y) ? 1 : 0;
      changedBySecondM += pixelAt(magnified, x, y) != pixelAt(again, x, y) ? 1 : 0;
    }
  EXPECT_EQ(changedByN, 0);
  EXPECT_GT(changedByM, 0);  // 1 became 2
  EXPECT_EQ(changedBySecondM, 0);
}

TEST(MapFlightTest, TheFirstMapStepBlackensTheFourPixelsWhereTheMarkerStarts) {
  ScriptedRun run;
  paintCockpit(run, {{{161, 155}, 2}, {{162, 155}, 2}, {{161, 156}, 2}, {{162, 156}, 2}});
  ASSERT_EQ(run.run(launched() + "pass 1\nshot start\npass 40\nshot later\ndump later\n"), 0);
  const auto start = screenOf(run.file("start.bin")), later = screenOf(run.file("later.bin"));
  ASSERT_LT(run.dump("later")["mapMarkY"].get<int>(), 153);  // the marker has moved on
  for (int y = 155; y <= 156; ++y)
    for (int x = 161; x <= 162; ++x) {
      EXPECT_EQ(pixelAt(start, x, y), 2) << x << "," << y;
      EXPECT_EQ(pixelAt(later, x, y), 0) << x << "," << y;
    }
}

TEST(MapFlightTest, FlyingNorthOnTheWholeAreaTheMarkerIsHeldOnTheFrameAndMagnifyingThereLeaksNothing) {
  ScriptedRun run;
  // The black gutter around the frame painted, so that an escaping fill would show.
  std::vector<std::pair<std::pair<int, int>, int>> gutter;
  for (int x = 156; x <= 221; ++x) gutter.push_back({{x, 127}, 2});
  paintCockpit(run, gutter);
  const std::string script = launched() + "pass 340\n" + dumpsEveryStep("held", 4) +
                             "shot held\nkey M\npass 1\nshot magnified\ndump magnified\n";
  ASSERT_EQ(run.run(script), 0);
  for (int i = 0; i < 4; ++i) {
    const auto dump = run.dump("held" + std::to_string(i));
    EXPECT_EQ(dump["mapMarkY"], 128) << i;
    EXPECT_EQ(dump["mapSector"], "") << i;
    EXPECT_EQ(dump["mapStepY"], -1) << i;
  }
  const auto held = screenOf(run.file("held.bin")), magnified = screenOf(run.file("magnified.bin"));
  const auto dump = run.dump("magnified");
  ASSERT_EQ(dump["mapZoom"], 2);
  const int markX = dump["mapMarkX"], markY = dump["mapMarkY"];
  int changedOutside = 0;
  for (int y = 121; y <= 175; ++y)
    for (int x = 140; x <= 240; ++x) {
      const bool insideFrame = x >= 157 && x <= 220 && y >= 128 && y <= 164;
      const bool digitBox = x >= 223 && x <= 229 && y >= 149 && y <= 155;
      const bool marker = x >= markX && x <= markX + 1 && y >= markY && y <= markY + 1;
      if (!insideFrame && !digitBox && !marker && pixelAt(held, x, y) != pixelAt(magnified, x, y)) ++changedOutside;
    }
  EXPECT_EQ(changedOutside, 0);
  for (int x = 157; x <= 220; ++x) EXPECT_EQ(pixelAt(magnified, x, 164), 3) << x;
}

TEST(MapFlightTest, InSouthWestFlyingEastEntersSouthCentreAtItsWestSide) {
  ScriptedRun run;
  ASSERT_EQ(run.run(launched() + "key M\n" + kTurnEast + "pass 150\n" + dumpsEveryStep("east", 50)), 0);
  const auto change = firstChangeOfSector(run, "east", 50, "SW");
  ASSERT_TRUE(change) << "the marker never left SW";
  const auto& [before, after] = *change;
  EXPECT_EQ(before["mapMarkX"], 219);
  EXPECT_EQ(after["mapSector"], "SC");
  // Re-entered at 159, then the step of that same pass.
  const float step = after["airspeed"].get<float>() * 0.01f;
  EXPECT_NEAR(after["mapX"].get<float>(), 159.0f + step, 1e-4f);
  EXPECT_EQ(after["mapY"], before["mapY"]);
}

TEST(MapFlightTest, InSouthWestFlyingWestTheMarkerIsHeldOnTheFrameLine) {
  ScriptedRun run;
  ASSERT_EQ(run.run(launched() + "key M\n" + kTurnWest + "pass 100\n" + dumpsEveryStep("west", 5)), 0);
  for (int i = 0; i < 5; ++i) {
    const auto dump = run.dump("west" + std::to_string(i));
    EXPECT_EQ(dump["mapSector"], "SW") << i;
    EXPECT_EQ(dump["mapMarkX"], 157) << i;
    EXPECT_EQ(dump["mapStepX"], -1) << i;
  }
}

TEST(MapFlightTest, AReducedMapKeepsItsSectorAndLeavingTheWholeAreaNorthChangesIt) {
  ScriptedRun run;
  const std::string script =
      launched() + "key M\npass 1\nkey N\npass 1\ndump reduced\npass 250\n" + dumpsEveryStep("north", 40);
  ASSERT_EQ(run.run(script), 0);
  EXPECT_EQ(run.dump("reduced")["mapSector"], "SW");
  EXPECT_EQ(run.dump("reduced")["mapZoom"], 1);
  const auto change = firstChangeOfSector(run, "north", 40, "SW");
  ASSERT_TRUE(change) << "the marker never left the whole area's south-west";
  const auto& [before, after] = *change;
  EXPECT_EQ(before["mapMarkY"], 128);
  EXPECT_EQ(after["mapSector"], "NW");
  EXPECT_EQ(after["mapZoom"], 1);
  // The marker jumps to the bottom of the whole-area window, one step on.
  const float step = after["airspeed"].get<float>() * 0.005f;
  EXPECT_NEAR(after["mapY"].get<float>(), 161.0f - step, 1e-4f);
}

}  // namespace
}  // namespace vx
