// The engine: throttle bar, RPM needle, temperature bar, fuel needle, gear
// lights, and the three crashes that start here.

#include <gtest/gtest.h>

#include <vector>

#include "flight/engine.h"
#include "flight/loop/main_loop.h"
#include "game/panel.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

using test::CockpitTest;

// The rows of the bars' edges as the panel shows them.
int throttleRow(int p) {  // r(P): the upper row of the throttle segment at column P
  // Each entry is the first column at which the bar steps one row further down. Column 265 has
  // reached seven of them and gives row 170; idle, at 305, has reached all 24 and gives 187.
  const int firsts[] = {251, 253, 255, 257, 260, 262, 265, 267, 269, 272, 274, 277,
                        279, 281, 284, 286, 289, 291, 293, 296, 298, 301, 303, 305};
  int row = 163;
  for (int first : firsts)
    if (p >= first) ++row;
  return row;
}

int tempRow(int t) {  // q(T): the lower row of the temperature segment at column T
  // The same scheme running upward: the cold end, column 16, has reached no entry and stays at row
  // 187, column 24 has reached four and gives 183, and column 68 gives 164.
  const int firsts[] = {17, 19, 21, 24, 26, 28, 31, 33, 35, 38, 40, 43, 45, 47, 50, 52, 54, 57, 59, 61, 64, 66, 68};
  int row = 187;
  for (int first : firsts)
    if (t >= first) --row;
  return row;
}

// A single extra pixel at (x, y), drawn along with the segment when the bar stands at column "at".
// "hot" selects colour 2 in place of 1.
struct Patch {
  int at, x, y;
  bool hot;
};

const std::vector<Patch> kThrottlePatches = {
    {305, 305, 185, false}, {303, 303, 184, false}, {301, 301, 183, false}, {297, 298, 182, false},
    {295, 296, 181, false}, {292, 293, 180, false}, {290, 291, 179, false}, {288, 289, 178, false},
    {285, 286, 177, false}, {283, 284, 176, false}, {280, 281, 175, false}, {278, 279, 174, false},
    {276, 277, 173, false}, {273, 274, 172, false}, {271, 272, 171, false}, {268, 269, 170, false},
    {266, 267, 169, false}, {265, 265, 168, false}, {261, 262, 167, true},  {259, 260, 166, true},
    {256, 257, 165, true},  {254, 255, 164, true},  {252, 253, 163, true}};

// The flag is kept apart from the segment's colour because the two do not change together: at
// column 61 the segment is already colour 2 while its patch is still colour 1.
const std::vector<Patch> kTempPatches = {
    {16, 16, 183, false}, {18, 18, 182, false}, {20, 20, 181, false}, {24, 23, 180, false}, {26, 25, 179, false},
    {28, 27, 178, false}, {31, 30, 177, false}, {33, 32, 176, false}, {35, 34, 175, false}, {38, 37, 174, false},
    {40, 39, 173, false}, {43, 42, 172, false}, {45, 44, 171, false}, {46, 46, 170, false}, {50, 49, 169, false},
    {52, 51, 168, false}, {54, 53, 167, false}, {57, 56, 166, false}, {59, 58, 165, false}, {61, 60, 164, false},
    {64, 63, 163, true},  {66, 65, 162, true},  {68, 67, 161, true}};

// Gives null for a column without a patch, which callers must allow for. The pointer leads into
// the constant tables above and stays valid.
const Patch* patchAt(const std::vector<Patch>& patches, int at) {
  for (const auto& p : patches)
    if (p.at == at) return &p;
  return nullptr;
}

// The bars as they should look, drawn step by step from the tables above on a
// screen of their own, compared with the game's screen over the bar's band.
class BarTest : public CockpitTest {
 protected:
  // The screens are compared as they have built up so far, so a stray pixel from any earlier step
  // counts too. A mismatch leaves only this helper; the calling loop carries on.
  void expectSameBand(int x1, int x2, const std::string& what) {
    for (int y = 150; y <= 195; ++y)
      for (int x = x1; x <= x2; ++x)
        ASSERT_EQ(pixel(x, y), expected.readPixel(x, y)) << what << ": pixel (" << x << ", " << y << ")";
  }
  // The patch comes after the line because it has to win where the two share a pixel.
  void drawExpected(int x1, int y1, int x2, int y2, int colour, const Patch* patch, int patchColour) {
    expected.drawLine(x1, y1, x2, y2, colour);
    if (patch) expected.setPixel(patch->x, patch->y, patchColour);
  }

  // Declared before the platform that is built on it: members are constructed in this order and
  // destroyed in reverse.
  test::FakeBackend expectedBackend;
  Platform expected{expectedBackend, FileLocator(".", std::nullopt)};
};

TEST_F(BarTest, ThrottleSegmentsAndPatchesOpeningAndClosing) {
  expected.setGraphicsMode();
  game.flight.throttleStep = 1;
  // Opening moves the position down from 305. The segment belongs to the column being left, which
  // is why the loop ends at 252 with the throttle at 251.
  for (int p = 305; p >= 252; --p) {
    ASSERT_EQ(game.flight.throttlePos, p);
    moveThrottle(game);
    const Patch* patch = patchAt(kThrottlePatches, p);
    drawExpected(p, throttleRow(p), p + 1, throttleRow(p) - 5, p < 265 ? 2 : 1, patch, patch && patch->hot ? 2 : 1);
    expectSameBand(240, 319, "opening from " + std::to_string(p));
  }
  ASSERT_EQ(game.flight.throttlePos, 251);
  game.flight.throttleStep = -1;
  // Closing wipes the column being left, patch included, by redrawing both in colour 0. It ends at
  // 304, so the idle segment at 305 is never wiped.
  for (int p = 251; p <= 304; ++p) {
    moveThrottle(game);
    drawExpected(p, throttleRow(p), p + 1, throttleRow(p) - 5, 0, patchAt(kThrottlePatches, p), 0);
    expectSameBand(240, 319, "closing from " + std::to_string(p));
  }
  EXPECT_EQ(game.flight.throttlePos, 305);
}

TEST_F(BarTest, TemperatureSegmentsAndPatchesRisingAndFalling) {
  expected.setGraphicsMode();
  game.flight.throttleStep = 1;  // rising whatever the random half
  for (int t = 16; t <= 68; ++t) {
    ASSERT_EQ(game.flight.engineTemp, t);
    stepEngineTemp(game);
    const Patch* patch = patchAt(kTempPatches, t);
    drawExpected(t, tempRow(t), t - 1, tempRow(t) - 5, t > 60 ? 2 : 1, patch, patch && patch->hot ? 2 : 1);
    expectSameBand(5, 80, "rising from " + std::to_string(t));
  }
  ASSERT_EQ(game.flight.engineTemp, 69);
  game.flight.throttleStep = -1;
  // Falling wipes the segment at the temperature being left. The first step, from 69, wipes one
  // that was never drawn, as rising ended with the segment at 68.
  for (int t = 69; t >= 17; --t) {
    stepEngineTemp(game);
    EXPECT_EQ(game.engine.engineTempDir, -1);
    drawExpected(t, tempRow(t), t - 1, tempRow(t) - 5, 0, patchAt(kTempPatches, t), 0);
    expectSameBand(5, 80, "falling from " + std::to_string(t));
  }
  EXPECT_EQ(game.flight.engineTemp, 16);
  stepEngineTemp(game);  // cold: nothing more
  EXPECT_EQ(game.flight.engineTemp, 16);
  expectSameBand(5, 80, "falling at 16");
}

TEST_F(CockpitTest, ClosingAtIdleChangesNothing) {
  // With the sound off, the empty tone list below would prove nothing.
  game.flight.soundOn = 1;
  game.flight.throttleStep = -1;
  // A copy, not a reference; otherwise the display would be compared with itself at the end.
  const auto before = platform.displayMemory();
  moveThrottle(game);
  stepEngineTemp(game);
  EXPECT_EQ(game.flight.throttlePos, 305);
  EXPECT_EQ(game.flight.engineTemp, 16);
  EXPECT_EQ(game.flight.rpmIndex, 23);
  EXPECT_EQ(game.flight.engineToneDivisor, 2000);
  EXPECT_TRUE(backend.tones.empty());
  EXPECT_EQ(game.engine.engineTempDir, -1);
  EXPECT_TRUE(platform.displayMemory() == before);
}

// The keys 9 and 3 as the main loop and the deck wait dispatch them.
void pressOpen(Game& game) { throttleUpKey(game); }
void pressClose(Game& game) { throttleDownKey(game); }

TEST_F(CockpitTest, FiftyFourOpeningPressesFromIdleOverheatTheEngines) {
  // Each press moves both gauges by one: 53 of them bring the throttle from 305 to 252 and the
  // temperature from 16 to 69.
  for (int press = 1; press <= 53; ++press) ASSERT_EQ(crashOf([&] { pressOpen(game); }), std::nullopt) << press;
  EXPECT_EQ(game.flight.throttlePos, 252);
  EXPECT_EQ(game.flight.engineTemp, 69);
  // The throttle can still go to 251, but the temperature has no step left above 69, and that ends
  // the run with crash 2.
  EXPECT_EQ(crashOf([&] { pressOpen(game); }), 2);
  EXPECT_EQ(game.flight.throttlePos, 251);  // the throttle moved before the temperature check
  EXPECT_EQ(game.flight.engineTemp, 69);
}

TEST_F(CockpitTest, OpeningBeyondTheLastColumnOverRevs) {
  game.flight.soundOn = 1;
  // Set directly, because 54 presses from a cold start would end in the temperature crash before
  // the throttle could be pushed past 251.
  game.flight.throttlePos = 251;
  game.flight.engineToneDivisor = 1460;
  game.flight.throttleStep = 1;
  EXPECT_EQ(crashOf([&] { moveThrottle(game); }), 1);
  EXPECT_EQ(game.flight.throttlePos, 251);
  // The tone and the bar changed before the check.
  EXPECT_EQ(game.flight.engineToneDivisor, 1450);
  EXPECT_EQ(backend.tones, std::vector<int>{1450});
  EXPECT_EQ(pixel(251, throttleRow(251)), 2);
  EXPECT_EQ(pixel(252, throttleRow(251) - 5), 2);
}

TEST_F(CockpitTest, CooledEnginesCanStillOverRev) {
  for (int press = 0; press < 50; ++press) pressOpen(game);
  pressClose(game);
  // Fifty presses reach 255 and 66, and the closing press takes each back by one.
  ASSERT_EQ(game.flight.throttlePos, 256);
  ASSERT_EQ(game.flight.engineTemp, 65);
  // Only the temperature moves here. This gives the ten steps of headroom that let the throttle
  // reach its end first.
  for (int minute = 0; minute < 10; ++minute) stepEngineTemp(game);  // as minute changes cool them
  ASSERT_EQ(game.flight.engineTemp, 55);
  for (int press = 0; press < 5; ++press) ASSERT_EQ(crashOf([&] { pressOpen(game); }), std::nullopt);
  ASSERT_EQ(game.flight.throttlePos, 251);
  // The five presses before raised the temperature from 55 to 60. This one fails in the throttle,
  // before the temperature gets its turn.
  EXPECT_EQ(crashOf([&] { pressOpen(game); }), 1);
  EXPECT_EQ(game.flight.engineTemp, 60) << "the temperature step after an over-rev ran";
}

TEST_F(CockpitTest, ToneFollowsTheThrottleOnlyWithSound) {
  // Leaves the throttle at 305 - 30 + 10 = 285 with the divisor still at 2000.
  for (int press = 0; press < 30; ++press) pressOpen(game);
  for (int press = 0; press < 10; ++press) pressClose(game);
  EXPECT_EQ(game.flight.engineToneDivisor, 2000);
  EXPECT_TRUE(backend.tones.empty());

  game.flight.soundOn = 1;
  for (int press = 0; press < 30; ++press) pressOpen(game);
  EXPECT_EQ(game.flight.throttlePos, 255);
  // The divisor is counted along in steps of 10 and not worked out from the position: 30 presses
  // from 2000 give 1700, whatever happened while the sound was off.
  EXPECT_EQ(game.flight.engineToneDivisor, 1700);
  for (int press = 0; press < 60; ++press) pressClose(game);  // the last 10 are at idle
  EXPECT_EQ(game.flight.throttlePos, 305);
  EXPECT_EQ(game.flight.engineToneDivisor, 2200);  // started from 2000 with the throttle at 285
  // Thirty opening steps and the fifty closing ones that moved the throttle; presses at idle sound
  // nothing.
  ASSERT_EQ(backend.tones.size(), 80u);
  EXPECT_EQ(backend.tones.front(), 1990);
  EXPECT_EQ(backend.tones.back(), 2200);
}

TEST_F(CockpitTest, RpmNeedleCountsThrottleStepsBetweenItsStops) {
  game.flight.throttleStep = 1;
  for (int step = 1; step <= 22; ++step) {
    moveThrottle(game);
    ASSERT_EQ(game.flight.rpmIndex, 23 - step);
    ASSERT_EQ(tipColour(game.tables.rpmNeedleTable, 23 - step), 3);
    // Takes the old index first, then the new one: moving from 23 to 22 must leave no trace of the
    // tip at 23.
    ASSERT_TRUE(oldTipGone(game.tables.rpmNeedleTable, 24 - step, 23 - step)) << "step " << step;
  }
  PixelBlock gauge;
  platform.grabBlock(55, 175, 90, 199, gauge);
  // The throttle itself has room for these five steps, from 283 to 278, but the needle already
  // stands at its lower stop, 1.
  for (int step = 0; step < 5; ++step) moveThrottle(game);
  EXPECT_EQ(game.flight.rpmIndex, 1);
  PixelBlock after;
  platform.grabBlock(55, 175, 90, 199, after);
  EXPECT_EQ(after.pixels, gauge.pixels) << "the needle was redrawn at its stop";

  game.flight.throttleStep = -1;
  // The five steps past the stop are not owed back: the first closing step takes the needle
  // straight from 1 to 2.
  moveThrottle(game);  // back at once, wherever the throttle stands
  EXPECT_EQ(game.flight.rpmIndex, 2);
  // Twenty-one of these bring the index from 2 to 23, and the others must leave it at that stop.
  for (int step = 0; step < 40; ++step) moveThrottle(game);
  EXPECT_EQ(game.flight.rpmIndex, 23);
  EXPECT_EQ(tipColour(game.tables.rpmNeedleTable, 23), 3);
}

TEST_F(CockpitTest, RpmNeedleWithoutAStepIsRedrawnInPlace) {
  // A zero step leaves the index alone but must still draw the whole needle, from pivot to tip.
  game.engine.rpmStep = 0;
  moveRpmNeedle(game);
  EXPECT_EQ(game.flight.rpmIndex, 23);
  EXPECT_EQ(tipColour(game.tables.rpmNeedleTable, 23), 3);
  EXPECT_EQ(pixel(72, 192), 3);  // pivot
}

TEST_F(CockpitTest, FuelRunsOutOnTheTwentySecondStepFromRowTwo) {
  stepFuel(game);  // the start-up's call
  ASSERT_EQ(game.flight.fuelIndex, 2);
  const auto& table = game.tables.fuelNeedleTable;
  // Twenty-one steps take the index from 2 to 23, its last row. The next one crashes and leaves
  // the index there.
  for (int step = 1; step <= 21; ++step) {
    ASSERT_EQ(crashOf([&] { stepFuel(game); }), std::nullopt) << step;
    const int row = game.flight.fuelIndex;
    EXPECT_EQ(tipColour(table, row), 3);
    EXPECT_TRUE(oldTipGone(table, row - 1, row)) << "row " << row;
  }
  EXPECT_EQ(game.flight.fuelIndex, 23);
  EXPECT_EQ(crashOf([&] { stepFuel(game); }), 3);
  EXPECT_EQ(game.flight.fuelIndex, 23);
}

TEST_F(CockpitTest, GearLightsShowTheGear) {
  // Each lamp a 5 x 5 box of colour 3 around its seed, lit as the start-up leaves it.
  for (const panel::Lamp& lamp : panel::kGearLamps) {
    // The border has to be closed before the fill starts from the centre, or the fill would run
    // out over the panel. It leaves 3 x 3 pixels inside to be coloured.
    platform.drawBox(lamp.x - 2, lamp.y - 2, lamp.x + 2, lamp.y + 2, panel::kLampBorder);
    platform.floodFill(lamp.x, lamp.y, panel::kLampLit, panel::kLampBorder);
  }
  toggleGear(game);
  EXPECT_EQ(game.flight.gearUp, 1);
  for (const panel::Lamp& lamp : panel::kGearLamps) {
    EXPECT_EQ(pixel(lamp.x, lamp.y), panel::kLampDark);
    // A second pixel, diagonal to the seed, shows that the fill spread and did not colour the seed
    // alone. The relit lamp is tested at the opposite corner.
    EXPECT_EQ(pixel(lamp.x + 1, lamp.y + 1), panel::kLampDark);
  }
  toggleGear(game);
  EXPECT_EQ(game.flight.gearUp, 0);
  for (const panel::Lamp& lamp : panel::kGearLamps) {
    EXPECT_EQ(pixel(lamp.x, lamp.y), panel::kLampLit);
    EXPECT_EQ(pixel(lamp.x - 1, lamp.y - 1), panel::kLampLit);
  }
  EXPECT_EQ(pixel(48, 191), 0) << "the fill left the lamps";
}

}  // namespace
}  // namespace vx
