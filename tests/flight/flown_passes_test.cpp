// Real launched flights, pass by pass: each pass's six ticks leave the view
// holding the horizon line at its last ends and nothing else of colour 1, over
// pixels nothing of the horizon drew too, and the flights end as flown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flight/loop/main_loop.h"
#include "game/game.h"
#include "game/transfers.h"
#include "platform/platform.h"
#include "tests/support/flight_game.h"
#include "tests/support/flown_game.h"
#include "video/direct_video.h"

namespace vx {
namespace {

using test::PixelSet;

// The deck, the throttle opened and the launch, at skill 5.
const std::string kLaunched = "line\nline ACE\nline 5\nline n\nkey 9 41\nkey L\n";

// Keys typed before a number of passes.
struct Stretch {
  std::string keys;
  int passes;
};

struct FlightCase {
  const char* name;
  std::string script;  // ends in flight
  std::vector<Stretch> flight;
  const char* ending = "";  // the transfer that ends the flight, if any
  // Done to the game before the flight, as the script left it.
  std::function<void(Game&)> prepare = [](Game&) {};
};

void PrintTo(const FlightCase& c, std::ostream* out) { *out << c.name; }

// Stray pixels of colour 2 and 3 across the view, left by nothing the horizon erases.
void strayPixels(Game& game) {
  for (int y = 20; y < 170; y += 9)
    for (int x = 3; x < 317; x += 23) game.pf.setPixel(x, y, 2 + (x + y) % 2);
}

const FlightCase kFlights[] = {
    {"RollingRight", kLaunched + "pass 25\nkey 6 2\npass 5\n", {{"", 400}}},
    {"RollingLeftAndClimbingToTheEnd",
     kLaunched + "pass 25\n",
     {{"4", 1}, {"4", 1}, {"4", 1}, {"2", 1}, {"2", 1}, {"2", 300}, {"6", 1}, {"8", 1}, {"8", 1}, {"8", 200}},
     "crash"},
    {"RollingRightAfterTheLaunch", kLaunched + "pass 1\n", {{"6", 1}, {"6", 1}, {"", 200}}},
    {"RollingOverStrayPixels", kLaunched + "pass 25\n", {{"6", 1}, {"6", 1}, {"", 200}}, "", strayPixels},
    {"DivingIntoTheSea", kLaunched + "pass 1\n", {{"6", 1}, {"8", 1}, {"8", 1}, {"8", 3000}}, "crash"},
    {"LevelAndSteadyBank", kLaunched + "pass 25\n", {{"", 50}, {"6", 1}, {"", 20}, {"4", 1}, {"", 100}}},
};

class FlownPasses : public ::testing::TestWithParam<FlightCase> {};

// Flies one pass: how it ended, empty while the flight goes on.
std::string fly(Game& game, const std::string& key) {
  for (const char c : key) game.pf.keyBuffer().type(c);
  try {
    runPass(game);
  } catch (const CrashTransfer&) {
    return "crash";
  } catch (const DebriefingTransfer&) {
    return "debriefing";
  } catch (const RestartPassTransfer&) {
    return "landing";
  }
  return "";
}

// The pixels of `colour` in the view.
PixelSet viewPixelsOf(const DisplayMemory& memory, int colour) {
  PixelSet out;
  for (const auto& p : test::pixelsOfColour(memory, colour))
    if (test::isViewPixel(p.first, p.second)) out.insert(p);
  return out;
}

PixelSet lineAlone(const FlightState& f) {
  DisplayMemory blank{};
  viewLine(blank, f.horizonX1, f.horizonY1, f.horizonX2, f.horizonY2, 1);
  return test::pixelsOfColour(blank, 1);
}

TEST_P(FlownPasses, LeaveTheViewHoldingTheLastLineAlone) {
  const FlightCase& c = GetParam();
  test::FlownGame flown(c.script);
  Game& game = flown.game();
  c.prepare(game);
  // What the horizon never draws: every other colour of the view.
  const PixelSet stray2 = viewPixelsOf(game.pf.displayMemory(), 2), stray3 = viewPixelsOf(game.pf.displayMemory(), 3);
  int pass = 0;
  for (const Stretch& stretch : c.flight) {
    for (int i = 0; i < stretch.passes; ++i, ++pass) {
      const std::string ended = fly(game, i == 0 ? stretch.keys : "");
      if (!ended.empty()) {
        EXPECT_EQ(ended, c.ending) << "after " << pass << " passes";
        return;
      }
      const DisplayMemory& memory = game.pf.displayMemory();
      ASSERT_EQ(viewPixelsOf(memory, 1), lineAlone(game.flight)) << "pass " << pass;
      // Those the lines ran over are gone, the others are as they were.
      const auto kept = [](const PixelSet& now, const PixelSet& before) {
        return std::includes(before.begin(), before.end(), now.begin(), now.end());
      };
      ASSERT_TRUE(kept(viewPixelsOf(memory, 2), stray2)) << "pass " << pass;
      ASSERT_TRUE(kept(viewPixelsOf(memory, 3), stray3)) << "pass " << pass;
    }
  }
  EXPECT_STREQ(c.ending, "") << "the flight went on";
}

INSTANTIATE_TEST_SUITE_P(Flights, FlownPasses, ::testing::ValuesIn(kFlights),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vx
