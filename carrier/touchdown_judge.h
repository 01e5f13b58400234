#pragma once
// How a touchdown is judged: the pitch, then the bank, then the gear. Nothing
// else counts: not the airspeed, not the heading, not where on the map.

namespace vx {

// The crash reason of a touchdown with the horizon at `horizonY`, the bank
// `rollAngle` (radians, any value: it is brought back into one turn first)
// and the gear as `gearUp` says; 0 for a good landing.
//  4: the nose too low (the horizon above row 80);
//  6: the wings not level (a bank of 0.1 radian or more either way);
//  5: the gear up with the wings level.
int touchdownCrashReason(int horizonY, float rollAngle, int gearUp);

}  // namespace vx
