#pragma once
// How long each picture of the carrier's animations stands. The period machine
// drew them as fast as it could, which on a modern machine is too fast to see;
// each step ends in one frame yield of these lengths instead, chosen to feel
// like that machine: the whole launch about a second, the splash several
// seconds of sinking and rising bubbles, the roll-out a stop that slows down.

namespace vx {

// Catapult launch: 20 steps of the deck rushing away, then 10 of the bow
// passing under the aircraft (600 + 400 ms).
inline constexpr int kLaunchStepMs = 30;
inline constexpr int kBowStepMs = 40;

// Splash: each row of the water line sinking (35 rows), each band of rising
// water standing (the long pause, 13 bands), each step of a bubble (the short
// pause, 4 x 3 x 19 steps).
inline constexpr int kSinkRowMs = 30;
inline constexpr int kSplashBandMs = 120;
inline constexpr int kBubbleStepMs = 20;

// Roll-out after a landing: each picture of stripes in a pass, and the pause
// between passes, 5 x p of these units in pass p (100 ms to 500 ms).
inline constexpr int kRollOutStripesMs = 60;
inline constexpr int kRollOutPauseUnitMs = 20;

}  // namespace vx
