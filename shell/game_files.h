#pragma once
// Every file the game reads, by its name: the pilot record in the current
// directory, the two pictures and the six sector maps there or in the data
// folder.

#include <array>
#include <string_view>

#include "shell/pilot_record.h"

namespace vx {

struct GameFile {
  std::string_view name;
  std::string_view what;
};

inline constexpr std::array<GameFile, 9> kGameFiles{{{kPilotRecordFile, "the pilot record"},
                                                     {"INTRO.", "a picture"},
                                                     {"COCKPIT.", "a picture"},
                                                     {"NW", "a sector map"},
                                                     {"NC", "a sector map"},
                                                     {"NE", "a sector map"},
                                                     {"SW", "a sector map"},
                                                     {"SC", "a sector map"},
                                                     {"SE", "a sector map"}}};

}  // namespace vx
