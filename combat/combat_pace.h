#pragma once
// How long each visible step of the combat animations stands on the screen.
// The period machine drew them as fast as it could; each step here ends in
// one frame yield of its duration (headless: the virtual clock moves on by it;
// in the window it stands that long).

namespace vx {

// Each of the four tracer groups of a burst: 4 x 50 = 0.2 s of tracers after
// the half-second rattle.
inline constexpr int kTracerFrameMs = 50;

// Each of the 12 launch steps and 16 flare steps of a sidewinder: 28 x 35 =
// 0.98 s, about a second of flight.
inline constexpr int kMissileFrameMs = 35;

// Each of the 25 rings of the explosion (the rumble lasts as long):
// 25 x 30 = 0.75 s.
inline constexpr int kExplosionRingFrameMs = 30;

// Each of the four bullet holes of the shattered canopy, hole by hole:
// 4 x 250 = 1 s before the five-second wait.
inline constexpr int kCanopyHoleFrameMs = 250;

}  // namespace vx
