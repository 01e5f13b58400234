#pragma once
// The start-up's answers and the pilot record as read at the start of a flight;
// what the run keeps of the record across its flights.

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

// What the run keeps of the pilot record from one flight to the next, beyond
// the file: a record that exists but cannot be opened or read is left alone
// for the whole run, and a pilot whose record could not be written flies on
// from memory (so the name is asked once, not at every flight). A record
// another run in the same folder is flying with is treated as unusable.
struct RecordRun {
  bool fileUnusable = false;     // PLAYER.DAT is there but unusable: never written this run
  bool pilotHeld = false;        // the pilot below stands in for the record
  bool recordKeptTried = false;  // the record's lock for the run has been asked for
  std::string pilotName;
  std::string pilotRank;
  std::int16_t killRecord = 0;
};

inline void describe(const ShellState& s, FieldSink& out) {
  out.text("answer", s.answer);
  out.text("pilotName", s.pilotName);
  out.text("pilotRank", s.pilotRank);
  out.integer("killRecord", s.killRecord);
  out.integer("recordFlag", s.recordFlag);
}

}  // namespace vx
