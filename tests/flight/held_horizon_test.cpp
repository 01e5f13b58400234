// A pass that holds its horizon lines back leaves display memory as the pass
// that draws and erases every one of them: real launched flights flown side by
// side, one each way, compared after every pass and after the transfer that
// ends them; and the tick that holds its line, on its own.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flight/engine.h"
#include "flight/horizon.h"
#include "flight/loop/main_loop.h"
#include "game/game.h"
#include "game/transfers.h"
#include "instruments/altimeter.h"
#include "instruments/gauges.h"
#include "platform/platform.h"
#include "tests/support/flight_game.h"
#include "tests/support/flown_game.h"
#include "video/direct_video.h"

namespace vx {
namespace {

using test::PixelSet;

// The deck, the throttle opened and the launch, at skill 5 or 9.
std::string launched(char skill) {
  return std::string("line\nline ACE\nline ") + skill + "\nline n\nkey 9 41\nkey L\n";
}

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
  // Done to both games before the flight, as the script left them.
  std::function<void(Game&)> prepare = [](Game&) {};
  bool enemyShows = false;  // the enemy is drawn in the view in some pass
};

void PrintTo(const FlightCase& c, std::ostream* out) { *out << c.name; }

// Stray pixels of colour 2 and 3 across the view, left by nothing the horizon erases.
void strayPixels(Game& game) {
  for (int y = 20; y < 170; y += 9)
    for (int x = 3; x < 317; x += 23) game.pf.setPixel(x, y, 2 + (x + y) % 2);
}

const FlightCase kFlights[] = {
    {"RollingRight", launched('5') + "pass 25\nkey 6 2\npass 5\n", {{"", 400}}},
    {"RollingLeftAndClimbingToTheEnd",
     launched('5') + "pass 25\n",
     {{"4", 1}, {"4", 1}, {"4", 1}, {"2", 1}, {"2", 1}, {"2", 300}, {"6", 1}, {"8", 1}, {"8", 1}, {"8", 200}},
     "crash"},
    {"RollingRightAfterTheLaunch", launched('5') + "pass 1\n", {{"6", 1}, {"6", 1}, {"", 200}}},
    {"RollingOverStrayPixels", launched('5') + "pass 25\n", {{"6", 1}, {"6", 1}, {"", 200}}, "", strayPixels},
    {"CombatWithTheEnemyInSight",
     launched('9') + "pass 2\nkey 8\nkey 2\nkey C\npass 50\n",
     {{"6", 1}, {"", 30}, {" ", 1}, {"4", 1}, {"4", 1}, {"", 60}, {"S", 1}, {"Z", 1}, {"", 100}},
     "",
     [](Game&) {},
     true},
    {"DivingIntoTheSea", launched('5') + "pass 1\n", {{"6", 1}, {"8", 1}, {"8", 1}, {"8", 3000}}, "crash"},
    {"LevelAndSteadyBank", launched('5') + "pass 25\n", {{"", 50}, {"6", 1}, {"", 20}, {"4", 1}, {"", 100}}},
};

class HeldHorizonFlight : public ::testing::TestWithParam<FlightCase> {};

// Flies one pass: how it ended, empty while the flight goes on.
std::string fly(Game& game, const std::string& key, HorizonLines lines) {
  for (const char c : key) game.pf.keyBuffer().type(c);
  try {
    runPass(game, lines);
  } catch (const CrashTransfer&) {
    return "crash";
  } catch (const DebriefingTransfer&) {
    return "debriefing";
  } catch (const RestartPassTransfer&) {
    return "landing";
  }
  return "";
}

TEST_P(HeldHorizonFlight, LeavesDisplayMemoryAsDrawingEveryLine) {
  const FlightCase& c = GetParam();
  test::FlownGame holding(c.script), drawing(c.script);
  c.prepare(holding.game());
  c.prepare(drawing.game());
  ASSERT_EQ(holding.game().pf.displayMemory(), drawing.game().pf.displayMemory());
  int pass = 0, enemyShown = 0;
  for (const Stretch& stretch : c.flight) {
    for (int i = 0; i < stretch.passes; ++i, ++pass) {
      const std::string key = i == 0 ? stretch.keys : "";
      const std::string ended = fly(holding.game(), key, HorizonLines::MayBeHeld);
      ASSERT_EQ(ended, fly(drawing.game(), key, HorizonLines::DrawnEveryTick)) << "pass " << pass;
      ASSERT_EQ(holding.game().pf.displayMemory(), drawing.game().pf.displayMemory()) << "pass " << pass;
      if (holding.game().flight.enemyHidden == 0) ++enemyShown;
      if (!ended.empty()) {
        EXPECT_EQ(ended, c.ending) << "after " << pass << " passes";
        return;
      }
    }
  }
  EXPECT_STREQ(c.ending, "") << "the flight went on";
  if (c.enemyShows) {
    EXPECT_GT(enemyShown, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Flights, HeldHorizonFlight, ::testing::ValuesIn(kFlights),
                         [](const auto& test) { return std::string(test.param.name); });

// The steps between the ticks, each with what says it is idle: an idle step
// leaves the screen as it was.
struct IdleCase {
  const char* name;
  void (*step)(Game&);
  StepIdle idle;
};

void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.name; }

void stepAltimeterOnly(Game& game) { (void)stepAltimeter(game); }

const IdleCase kSteps[] = {
    {"MinuteClock", minuteClock, minuteClockIdle},          {"AirspeedGauge", updateAirspeedGauge, airspeedGaugeIdle},
    {"Altimeter", stepAltimeterOnly, altimeterIdle},        {"ClimbNeedle", updateClimbNeedle, climbNeedleIdle},
    {"HeadingGauge", updateHeadingGauge, headingGaugeIdle},
};

class IdleStep : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleStep, LeavesTheScreenAsItWas) {
  const IdleCase& c = GetParam();
  test::FlownGame flown(launched('5') + "pass 25\nkey 6\npass 3\n");
  Game& game = flown.game();
  // The clock reads the time every few passes, not every hundred.
  game.flight.frameCount = 0;
  game.engine.clockPeriod = 7;
  int idle = 0, busy = 0;
  for (int pass = 0; pass < 60; ++pass) {
    const bool idleNow = c.idle(game);
    const DisplayMemory before = game.pf.displayMemory();
    c.step(game);
    if (idleNow) {
      ++idle;
      ASSERT_EQ(game.pf.displayMemory(), before) << "pass " << pass;
    } else {
      ++busy;
    }
  }
  EXPECT_GT(idle, 0);
  EXPECT_GT(busy, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, IdleStep, ::testing::ValuesIn(kSteps),
                         [](const auto& test) { return std::string(test.param.name); });

// A held line is not drawn while the attitude indicator runs: what the
// indicator reads, the two pixels of its climb sense, lies outside the view,
// and what it draws too (a rim and a window of face all round).
TEST(HeldHorizonIndicator, ReadsAndDrawsNoViewPixel) {
  EXPECT_FALSE(test::isViewPixel(122, 146));
  EXPECT_FALSE(test::isViewPixel(122, 148));
  DisplayMemory memory{};
  for (int y = 120; y <= 170; ++y) adiLine(memory, 95, y, 155, 2 * y - 150, 3);
  for (int x = 95; x <= 155; ++x) adiLine(memory, x, 120, 250 - x, 170, 2);
  EXPECT_NE(memory, DisplayMemory{});
  EXPECT_TRUE(viewIsClear(memory));
}

bool idleStep(const Game&) { return true; }
bool busyStep(const Game&) { return false; }

// One tick rolling on from a drawn line, before an idle step.
struct TickCase {
  const char* name;
  std::function<void(Game&)> before;  // after the first line is drawn
  bool held;
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }

const TickCase kTicks[] = {
    {"MovedOnAClearView", [](Game&) {}, true},
    {"NotMoved", [](Game& game) { game.flight.rollRate = 0.0f; }, false},
    {"MovedToLevel",
     [](Game& game) {
       game.flight.rollAngle = 0.0f;
       game.flight.rollRate = 0.0f;
     },
     false},
    {"OverAStrayPixel", [](Game& game) { game.pf.setPixel(5, 170, 2); }, false},
    {"InCombat", [](Game& game) { game.flight.combatMode = 1; }, false},
    {"WithTheEnemyShown", [](Game& game) { game.flight.enemyHidden = 0; }, false},
};

class HeldHorizonTick : public test::FlightGame, public ::testing::WithParamInterface<TickCase> {
 protected:
  // The pixels of colour 1 in the view.
  PixelSet viewLineOf(const DisplayMemory& view) {
    PixelSet out;
    for (const auto& p : test::pixelsOfColour(view, 1))
      if (test::isViewPixel(p.first, p.second)) out.insert(p);
    return out;
  }
  static PixelSet lineAlone(const FlightState& f) {
    DisplayMemory blank{};
    viewLine(blank, f.horizonX1, f.horizonY1, f.horizonX2, f.horizonY2, 1);
    return test::pixelsOfColour(blank, 1);
  }
};

TEST_P(HeldHorizonTick, HoldsOnlyAMovedLineOnAViewNothingElseLooksAt) {
  const TickCase& c = GetParam();
  game.flight.rollAngle = 0.3f;
  game.flight.rollRate = 0.02f;
  game.flight.enemyHidden = 1;
  game.flight.skillLevel = 1;  // no pitch step in these ticks
  horizonTick(game);
  c.before(game);
  const int stray = pixel(5, 170);
  HeldHorizon line;
  horizonTick(game, line, idleStep);
  EXPECT_EQ(line.held, c.held);
  if (c.held) {
    EXPECT_TRUE(viewIsClear(memory()));
    drawHeldHorizon(game, line);
    EXPECT_FALSE(line.held);
  }
  // Drawn now, as the plain tick would have drawn it over the erased line.
  EXPECT_EQ(viewLineOf(memory()), lineAlone(game.flight));
  EXPECT_EQ(pixel(5, 170), stray);
}

INSTANTIATE_TEST_SUITE_P(Ticks, HeldHorizonTick, ::testing::ValuesIn(kTicks),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeldHorizonTick, BeforeAStepThatIsNotIdleItDrawsItsLine) {
  game.flight.rollAngle = 0.3f;
  game.flight.rollRate = 0.02f;
  game.flight.enemyHidden = 1;
  horizonTick(game);
  HeldHorizon line;
  horizonTick(game, line, busyStep);
  EXPECT_FALSE(line.held);
  EXPECT_EQ(viewLineOf(memory()), lineAlone(game.flight));
  horizonTick(game, line, nullptr);
  EXPECT_FALSE(line.held);
  EXPECT_EQ(viewLineOf(memory()), lineAlone(game.flight));
}

}  // namespace
}  // namespace vx
