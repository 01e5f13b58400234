#pragma once
// The pilot record, PLAYER.DAT in the current directory: four CR LF lines —
// the record flag (" 1 " with a pilot, " 0 " without), the name, the rank and
// the kills to date ("0" on creation, " 12" after a debriefing).
//
// Numbers are read as the decimal number at the start of a line (none reads
// as 0), rounded a half to even; a value beyond 16 bits reads as the nearest
// 16-bit value (70000 as 32767). Any bytes at all read without fault; a file
// larger than any real record is read by its first lines (its first megabyte;
// one whose four lines go past that is unusable, as below, and a record
// written is kept within it). Every write replaces
// the file whole, so a kill, a crash or a full disk leaves the old record or
// the new one; a PLAYER.DAT that is a link is written through to its target.
//
// A PLAYER.DAT that is there but cannot be opened or read (a folder, no
// permission) is never replaced: the player is told on the screen, asked the
// name once, and the run keeps its pilot in memory only. A write that fails
// is told on the screen when it happens, and the run keeps the pilot in
// memory from then on, so nothing of the run is lost.
//
// One run at a time keeps the record: the first to start holds its lock
// (PLAYER.DAT.lock beside it) until it ends. A second run in the same folder
// is told at its start that the pilot is flying there, and flies a pilot of
// its own from memory without writing the record; so no write of one run
// fails because of the other, and no older copy overwrites newer kills.

#include <optional>
#include <string>

namespace vx {

struct Game;

inline constexpr const char* kPilotRecordFile = "PLAYER.DAT";
inline constexpr const char* kAirman = "AIRMAN";
inline constexpr const char* kCaptain = "CAPTAIN";

// Start-up: reads the record; a new pilot is asked the name and the record is
// created. A file that is missing, empty or cut short is first replaced by the
// no-pilot record (the error recovery), which leads to the name question.
// Within a run that holds its pilot in memory, that pilot is taken.
void readPilotRecord(Game& game);

// Debriefing, first part: reads the record again (its first line is passed
// over: the name, rank and kills come from lines 2 to 4 whatever it says),
// adds the flight's kills and applies the promotion rule. True when the pilot
// has just been promoted. A record that cannot be read, or ends before its
// fourth line, keeps the name, rank and kills read at the start of the
// flight, and the problem is returned in `problem`.
bool updatePilotRecord(Game& game, std::string* problem);

// Debriefing, second part: writes the record. The reason on failure.
std::optional<std::string> writePilotRecord(Game& game);

// The first screen of a run: a record that could not be written now is told
// (once a run), so the player knows before the flight, not at its end.
void tellUnwritableRecord(Game& game);

// The error recovery: the record becomes the single line " 0 ".
bool writeNoPilotRecord(Game& game);

}  // namespace vx
