// The stick keys: rates, marker positions, edge colours and the ends of travel.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "flight/stick.h"
#include "tests/support/flight_game.h"

namespace vx {
namespace {

class Stick : public test::FlightGame {
 protected:
  void SetUp() override {
    FlightGame::SetUp();
    // The panel under the markers in a colour no marker uses.
    platform.fillBox(140, 170, 180, 199, 3);
  }
  void press(void (*key)(Game&), int times) {
    for (int i = 0; i < times; ++i) key(game);
  }
  // The colours of the side-to-side marker's columns from x - 2 to x + 2, the
  // same on all of its rows 173..176 and never on rows 172 or 177.
  void expectRollMarker(int x, std::array<int, 5> colours) {
    for (int k = 0; k < 5; ++k) {
      const int column = x - 2 + k;
      const int colour = colours[static_cast<std::size_t>(k)];
      for (int y = 173; y <= 176; ++y) EXPECT_EQ(pixel(column, y), colour) << "column " << column;
      EXPECT_EQ(pixel(column, 172), 3);
      EXPECT_EQ(pixel(column, 177), 3);
    }
  }
  void expectPitchMarker(int y, std::array<int, 5> colours) {
    for (int k = 0; k < 5; ++k) {
      const int row = y - 2 + k;
      const int colour = colours[static_cast<std::size_t>(k)];
      for (int x = 159; x <= 163; ++x) EXPECT_EQ(pixel(x, row), colour) << "row " << row;
      EXPECT_EQ(pixel(158, row), 3);
      EXPECT_EQ(pixel(164, row), 3);
    }
  }
};

TEST_F(Stick, EachKeyMovesItsMarkerAPixelAndChangesItsRate) {
  stickLeft(game);
  EXPECT_EQ(game.flight.stickX, 160);
  EXPECT_FLOAT_EQ(game.flight.rollRate, 0.005f);
  expectRollMarker(160, {1, 0, 0, 0, 1});
  EXPECT_EQ(pixel(163, 174), 3);  // nothing drew the marker before the first key

  stickRight(game);
  stickRight(game);
  EXPECT_EQ(game.flight.stickX, 162);
  EXPECT_FLOAT_EQ(game.flight.rollRate, -0.005f);
  expectRollMarker(162, {1, 0, 0, 0, 1});
  // The columns the marker left keep the edge colour drawn there last.
  EXPECT_EQ(pixel(159, 174), 1);
  EXPECT_EQ(pixel(158, 174), 1);

  stickDive(game);
  EXPECT_EQ(game.flight.stickY, 187);
  EXPECT_FLOAT_EQ(game.flight.pitchRate, -1.0f);
  expectPitchMarker(187, {1, 0, 0, 0, 1});

  stickClimb(game);
  stickClimb(game);
  EXPECT_EQ(game.flight.stickY, 189);
  EXPECT_FLOAT_EQ(game.flight.pitchRate, 1.0f);
  expectPitchMarker(189, {1, 0, 0, 0, 1});
}

// Full travel from the centre in each direction: the rate adds up press by
// press, the leading edge warns within four pixels of the end and shows colour
// 3 at it, and a further press changes nothing and draws nothing.
struct TravelCase {
  const char* name;
  void (*key)(Game&);
  int presses;
  int end;
  float rate;  // the rate after all presses, in units of the press
  bool roll;
  std::array<int, 5> markerAtEnd;
  std::array<int, 5> markerOneBefore;
};

void PrintTo(const TravelCase& c, std::ostream* out) { *out << c.name; }

class StickTravel : public Stick, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(StickTravel, ToTheEndAndNoFurther) {
  const TravelCase& c = GetParam();
  press(c.key, c.presses - 1);
  if (c.roll) {
    expectRollMarker(c.end + (c.end < 161 ? 1 : -1), c.markerOneBefore);
  } else {
    expectPitchMarker(c.end + (c.end < 188 ? 1 : -1), c.markerOneBefore);
  }
  c.key(game);
  const int position = c.roll ? game.flight.stickX : game.flight.stickY;
  const float rate = c.roll ? game.flight.rollRate : game.flight.pitchRate;
  const float unit = c.roll ? game.flight.rollSensitivity : 1.0f;
  EXPECT_EQ(position, c.end);
  EXPECT_NEAR(rate, c.rate * unit, 1e-6f * static_cast<float>(c.presses));
  if (c.roll) {
    expectRollMarker(c.end, c.markerAtEnd);
  } else {
    expectPitchMarker(c.end, c.markerAtEnd);
  }

  const FlightState flightBefore = game.flight;
  const StickState stickBefore = game.stick;
  const DisplayMemory screenBefore = memory();
  c.key(game);
  EXPECT_EQ(game.flight.stickX, flightBefore.stickX);
  EXPECT_EQ(game.flight.stickY, flightBefore.stickY);
  EXPECT_EQ(game.flight.rollRate, flightBefore.rollRate);
  EXPECT_EQ(game.flight.pitchRate, flightBefore.pitchRate);
  EXPECT_EQ(game.stick.stickLeftColour, stickBefore.stickLeftColour);
  EXPECT_EQ(game.stick.stickRightColour, stickBefore.stickRightColour);
  EXPECT_EQ(game.stick.stickTopColour, stickBefore.stickTopColour);
  EXPECT_EQ(game.stick.stickBottomColour, stickBefore.stickBottomColour);
  EXPECT_EQ(memory(), screenBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Stick, StickTravel,
    ::testing::Values(TravelCase{"Left", stickLeft, 14, 147, 14.0f, true, {3, 0, 0, 0, 1}, {2, 0, 0, 0, 1}},
                      TravelCase{"Right", stickRight, 14, 175, -14.0f, true, {1, 0, 0, 0, 3}, {1, 0, 0, 0, 2}},
                      TravelCase{"Dive", stickDive, 9, 179, -9.0f, false, {3, 0, 0, 0, 1}, {2, 0, 0, 0, 1}},
                      TravelCase{"Climb", stickClimb, 9, 197, 9.0f, false, {1, 0, 0, 0, 3}, {1, 0, 0, 0, 2}}),
    [](const ::testing::TestParamInfo<TravelCase>& param) { return param.param.name; });

struct WarningCase {
  const char* name;
  void (*key)(Game&);
  int presses;      // from the centre
  int warnedAfter;  // the press that first shows the warning colour
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class StickWarning : public Stick, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(StickWarning, LeadingEdgeTurnsToColourTwoWithinFourPixelsOfTheEnd) {
  const WarningCase& c = GetParam();
  for (int press = 1; press <= c.presses; ++press) {
    c.key(game);
    const StickState& s = game.stick;
    const int leading = c.key == stickLeft    ? s.stickLeftColour
                        : c.key == stickRight ? s.stickRightColour
                        : c.key == stickDive  ? s.stickTopColour
                                              : s.stickBottomColour;
    EXPECT_EQ(leading, press >= c.warnedAfter ? 2 : 1) << "press " << press;
  }
}

INSTANTIATE_TEST_SUITE_P(Stick, StickWarning,
                         ::testing::Values(WarningCase{"LeftAt151", stickLeft, 13, 10},
                                           WarningCase{"RightAt171", stickRight, 13, 10},
                                           WarningCase{"DiveAt182", stickDive, 8, 6},
                                           WarningCase{"ClimbAt194", stickClimb, 8, 6}),
                         [](const ::testing::TestParamInfo<WarningCase>& param) { return param.param.name; });

TEST_F(Stick, LeavingTheWarningZoneRedrawsTheEdgeAndTheLeftColumnKeepsItsColour) {
  game.flight.stickX = 152;
  stickLeft(game);  // to 151: left edge at 149 in colour 2
  expectRollMarker(151, {2, 0, 0, 0, 1});
  stickRight(game);  // back to 152: left edge at 150 in colour 1
  EXPECT_EQ(game.flight.stickX, 152);
  EXPECT_EQ(game.stick.stickLeftColour, 1);
  expectRollMarker(152, {1, 0, 0, 0, 1});
  for (int y = 173; y <= 176; ++y) EXPECT_EQ(pixel(149, y), 2);
}

TEST_F(Stick, ClimbKeyTakesTheAircraftOffTheDeckButNeedsAirspeedToMove) {
  game.flight.onDeck = 1;
  game.flight.airspeed = 9;
  const DisplayMemory screenBefore = memory();
  stickClimb(game);
  EXPECT_EQ(game.flight.onDeck, 0);
  EXPECT_EQ(game.flight.stickY, 188);
  EXPECT_EQ(game.flight.pitchRate, 0.0f);
  EXPECT_EQ(memory(), screenBefore);

  game.flight.airspeed = 10;
  stickClimb(game);
  EXPECT_EQ(game.flight.stickY, 189);
  EXPECT_EQ(game.flight.pitchRate, 1.0f);

  // At the end of travel the key still clears the deck flag.
  game.flight.onDeck = 1;
  game.flight.stickY = 197;
  stickClimb(game);
  EXPECT_EQ(game.flight.onDeck, 0);
  EXPECT_EQ(game.flight.stickY, 197);
}

TEST_F(Stick, DiveKeyActsAtAnyAirspeed) {
  game.flight.airspeed = 1;
  stickDive(game);
  EXPECT_EQ(game.flight.stickY, 187);
  EXPECT_EQ(game.flight.pitchRate, -1.0f);
}

}  // namespace
}  // namespace vx
