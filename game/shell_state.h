#pragma once
// The start-up's answers and the pilot record as read at the start of a flight.

#include <cstdint>
#include <string>

#include "platform/state_source.h"

namespace vx {

struct ShellState {
  std::string answer;
  std::string pilotName;
  std::string pilotRank;
  std::int16_t killRecord = 0;
  std::int16_t recordFlag = 0;
};

inline void describe(const ShellState& s, FieldSink& out) {
  out.text("answer", s.answer);
  out.text("pilotName", s.pilotName);
  out.text("pilotRank", s.pilotRank);
  out.integer("killRecord", s.killRecord);
  out.integer("recordFlag", s.recordFlag);
}

}  // namespace vx
