#pragma once
// The pieces of the flights that check the manual: a pilot on the deck, the
// throttle and the catapult, a minute of the clock, a nose held a number of
// rows down, and what a shot of the screen shows where the manual looks.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "machine/picture_file.h"
#include "tests/support/digit_glyphs.h"
#include "tests/support/scripted_run.h"

namespace vx::test {

// A run whose pilot has flown before, with `kills` to date.
class PilotRun : public ScriptedRun {
 public:
  explicit PilotRun(int kills = 5) {
    writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n" + std::to_string(kills) + "\r\n");
  }
};

// The throttle opened `steps` from idle on the deck, then the catapult.
inline std::string launchAt(int steps) { return "key 9 " + std::to_string(steps) + "\nkey L\n"; }

// One change of the clock's minute, seen by the minute clock: it reads the
// time every 100 passes.
inline std::string minute() { return "advance 60\npass 100\n"; }
inline std::string minutes(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += minute();
  return out;
}

// At skill 4 a pitch step comes once a pass (from the second pass of a
// flight on), so one press of the stick moves the horizon one row a pass.
// In flight: a climb, the stick centred with the horizon at row 115, then
// the nose down until the horizon stands `rowsDown` rows above its level row
// 95, and the stick centred again; the dump `held` shows it, the shot `held`
// the cockpit. The altimeter then falls back to the deck's reading.
inline std::string climbThenNoseDown(int rowsDown) {
  return "pass 1\nkey 2\npass 20\nkey 8\npass 40\nkey 8\npass " + std::to_string(20 + rowsDown) +
         "\nkey 2\npass 1\ndump held\nshot held\n";
}

// Long enough for any of these descents to reach the deck's reading and, if
// it crashed, for the crash report's question to be up: the end's dump and
// shot then show the outcome.
inline std::string untilTheEnd() { return "wait 8000\ndump end\nshot end\n"; }

// The cause a crash report names: its line on the screen, or "" when none.
inline std::string crashCause(const ScriptedRun& run, const std::string& shot) {
  const auto text = run.shotText(shot);
  if (text.size() < 13 || text[10] != "THE REASON YOU CRASHED IS BECAUSE...") return "";
  return text[12];
}

// A shot's display memory.
inline DisplayMemory shotMemory(const ScriptedRun& run, const std::string& shot) {
  DisplayMemory memory{};
  if (const auto fault = decodePicture(run.file(shot + ".bin"), memory)) ADD_FAILURE() << shot << ": " << *fault;
  return memory;
}

// The pixels of `colour` in a rectangle of a shot.
inline int countColour(const DisplayMemory& memory, int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += pixelAt(memory, x, y) == colour ? 1 : 0;
  return count;
}

// The digits of a panel readout in a shot, its first cell's top-left pixel
// at (x, y), cells 4 apart; '?' for a cell that is no digit.
inline std::string readout(const DisplayMemory& memory, int x, int y, int digits) {
  std::string text;
  for (int i = 0; i < digits; ++i) {
    char found = '?';
    for (std::size_t d = 0; d < kDigitGlyphs.size(); ++d) {
      bool same = true;
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          same = same && (pixelAt(memory, x + 4 * i + c, y + r) == 1) ==
                             (kDigitGlyphs[d][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X');
      if (same) found = static_cast<char>('0' + d);
    }
    text += found;
  }
  return text;
}

}  // namespace vx::test
