#pragma once
// How long the shell's screens stand: the title picture as a frame of its own
// length, the others as timed waits of so many changes of the clock's seconds
// (each lasts between one second less and that many seconds).

#include <cstdint>

namespace vx {

// The title picture while the tables load.
inline constexpr int kTitleStandsMs = 2000;

// The notice before the start question.
inline constexpr std::int16_t kNoticeStandsSeconds = 5;
// The greeting before the cockpit.
inline constexpr std::int16_t kGreetingStandsSeconds = 3;
// "CRASH" before the reason is told.
inline constexpr std::int16_t kCrashStandsSeconds = 5;
// A pilot record that could not be written, told before the skill screen.
inline constexpr std::int16_t kProblemStandsSeconds = 5;
// A registration form that could not be printed.
inline constexpr std::int16_t kPrinterProblemStandsSeconds = 3;

}  // namespace vx
