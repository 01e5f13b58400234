#pragma once
// The places of the cockpit panel that the game draws into: the readouts, the
// gauge faces saved and put back, the lamps and the map's frame. Every part of
// the game and every test takes them from here.

namespace vx::panel {

// A rectangle of the screen, corners included.
struct Box {
  int left, top, right, bottom;
};

// A readout of 3 x 5 digits, cells four columns apart: cleared by a fill from
// `seed` up to the colour `border`, then drawn by a path that starts on the
// pixel `first` (the top-left of the first digit).
struct Readout {
  int seedX, seedY;
  int border;
  int firstX, firstY;
};

inline constexpr int kReadoutCell = 4;  // columns from one digit to the next
inline constexpr int kDigitColour = 1;

// The readouts along the top of the panel, each inside a frame of colour 2.
inline constexpr Readout kGunRounds = {105, 7, 2, 102, 6};
inline constexpr int kGunRoundsDigits = 4;
inline constexpr Readout kClockHours = {153, 7, 2, 152, 6};
inline constexpr Readout kClockMinutes = {172, 7, 2, 171, 6};
inline constexpr Readout kLeftSidewinders = {252, 7, 2, 253, 6};
inline constexpr Readout kRightSidewinders = {261, 7, 2, 262, 6};
// The heading readout below the heading gauge and the map's level beside the
// map, each inside a frame of colour 3.
inline constexpr Readout kHeading = {197, 168, 3, 197, 168};
inline constexpr int kHeadingDigits = 3;
inline constexpr Readout kMapLevel = {223, 150, 3, 224, 150};

// The gauge faces, saved at start-up without their needles and put back to
// erase them.
inline constexpr Box kAirspeedFace = {0, 0, 39, 39};
inline constexpr Box kClimbFace = {106, 175, 134, 199};
inline constexpr Box kHeadingFace = {188, 175, 216, 199};
inline constexpr Box kAltimeterFace = {280, 0, 319, 40};
// The altimeter's ten-thousands digit: its box is cleared to colour 0 and the
// digit drawn from its top-left pixel.
inline constexpr Box kAltimeterDigitBox = {303, 16, 307, 20};
inline constexpr int kAltimeterDigitX = 304, kAltimeterDigitY = 16;

// The lamps: each a closed shape filled from its seed up to colour 3.
struct Lamp {
  int x, y;
};
inline constexpr int kLampBorder = 3;
inline constexpr int kLampLit = 2, kLampDark = 0;
inline constexpr Lamp kGearLamps[] = {{45, 191}, {52, 191}};  // lit while the gear is down
inline constexpr Lamp kLockLamp = {271, 189};

// The map's frame, drawn in colour 3, which in combat mode frames the radar
// scope; the window inside it, whose whole-area picture is saved at start-up;
// the middle of the window, where the fill that clears it starts.
inline constexpr Box kMapFrame = {157, 128, 220, 164};
inline constexpr Box kMapWindow = {158, 129, 219, 163};
inline constexpr int kMapFrameColour = 3;
inline constexpr int kMapCentreX = 189, kMapCentreY = 146;

}  // namespace vx::panel
