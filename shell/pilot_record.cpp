#include "shell/pilot_record.h"

#include <algorithm>

#include "game/game.h"
#include "game/timed_wait.h"
#include "machine/number_text.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/platform.h"
#include "shell/problem_text.h"
#include "shell/shell_pace.h"
#include "shell/text_screens.h"

namespace vx {

namespace {

std::int16_t lineNumber(const std::string& line) { return toInt16(leadingNumber(line)); }

// The four lines of a record that holds a pilot, or nothing when the file is
// missing, empty, or ends before its fourth line.
struct StoredPilot {
  std::int16_t flag = 0;
  std::string name, rank;
  std::int16_t kills = 0;
};

enum class RecordRead {
  Pilot,
  NoPilot,
  Damaged,   // missing, empty, or ending before its fourth line: the error recovery's case
  Unusable,  // there, but it cannot be opened or read (a folder, no permission)
};

// Whether the first line's flag says if the record holds a pilot (at start-up)
// or is read and passed over (at the debriefing, which reads lines 2 to 4 in
// any case).
enum class FirstLine { Decides, Ignored };

RecordRead readRecord(const Game& game, FirstLine firstLine, StoredPilot& out, std::string* problem) {
  // A record larger than any real one is still read by its first lines.
  TextReader file = game.pf.openTextFile(kPilotRecordFile, FileSearch::DirectoryOnly, LargeFile::FirstPartRead);
  if (!file.isOpen()) {
    if (problem != nullptr) *problem = file.problem();
    return file.missing() ? RecordRead::Damaged : RecordRead::Unusable;
  }
  const auto flag = file.readLine();
  if (!flag) {
    if (problem != nullptr) *problem = std::string(kPilotRecordFile) + " is empty";
    return RecordRead::Damaged;
  }
  out.flag = lineNumber(*flag);
  if (firstLine == FirstLine::Decides && out.flag == 0) return RecordRead::NoPilot;
  const auto name = file.readLine();
  const auto rank = file.readLine();
  const auto kills = file.readLine();
  if (file.cut() && (!kills || file.atEnd())) {
    // Larger than any record: the part that is read ends inside its first
    // four lines, so its kills (or more) lie beyond. It is no record to read,
    // nor one to replace with a new pilot.
    if (problem != nullptr)
      *problem = std::string(kPilotRecordFile) + " is larger than any pilot record: its first " +
                 std::to_string(kReadLimit) + " bytes end inside its first four lines";
    return RecordRead::Unusable;
  }
  if (!kills) {
    if (problem != nullptr) *problem = std::string(kPilotRecordFile) + " ends before its fourth line";
    return RecordRead::Damaged;
  }
  out.name = *name;
  out.rank = *rank;
  out.kills = lineNumber(*kills);
  return RecordRead::Pilot;
}

std::int16_t saturatingAdd(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>(std::clamp(static_cast<int>(a) + b, -32768, 32767));
}

void holdPilot(Game& game) {
  RecordRun& run = game.recordRun;
  run.pilotHeld = true;
  run.pilotName = game.shell.pilotName;
  run.pilotRank = game.shell.pilotRank;
  run.killRecord = game.shell.killRecord;
}

void takeHeldPilot(Game& game) {
  const RecordRun& run = game.recordRun;
  game.shell.recordFlag = 1;
  game.shell.pilotName = run.pilotName;
  game.shell.pilotRank = run.pilotRank;
  game.shell.killRecord = run.killRecord;
}

// The name question of a new pilot, at row 10, column 10.
void askNewPilot(Game& game) {
  game.pf.setCursor(10, 10);
  askPilotName(game);
  game.shell.pilotRank = kAirman;
}

// The record is never written this run: the player is told why at the top of
// the screen, asked the name once, and the pilot flies from memory.
void flyWithoutRecord(Game& game, const std::string& why) {
  game.recordRun.fileUnusable = true;
  game.pf.setCursor(1, 1);
  showProblem(game.pf, why);
  askNewPilot(game);
  game.shell.recordFlag = 1;
  holdPilot(game);
}

// A record is read back by its first kReadLimit bytes. One read from a file
// larger than any real record (a name of a megabyte) grows a little when it
// is written in its own form (line ends, the kills' blank, a longer rank), and
// its kills would then fall past what the next run reads: such a name, then
// rank, is cut so that the record written is read back whole.
void keepWithinReadLimit(ShellState& s, std::string_view kills) {
  constexpr std::size_t kLineEnds = 4 * 2;
  const std::size_t size = printedNumber(1).size() + s.pilotName.size() + s.pilotRank.size() + kills.size() + kLineEnds;
  if (size <= kReadLimit) return;
  std::size_t excess = size - kReadLimit;
  for (std::string* text : {&s.pilotName, &s.pilotRank}) {
    const std::size_t cut = std::min(excess, text->size());
    text->resize(text->size() - cut);
    excess -= cut;
  }
}

std::optional<std::string> writeRecordLines(Game& game, std::string_view kills) {
  ShellState& s = game.shell;
  keepWithinReadLimit(s, kills);
  TextWriter file = game.pf.createTextFile(kPilotRecordFile);
  file.writeLine(printedNumber(1));
  file.writeLine(s.pilotName);
  file.writeLine(s.pilotRank);
  file.writeLine(kills);
  if (file.commit()) return std::nullopt;
  return file.problem();
}

}  // namespace

void tellUnwritableRecord(Game& game) {
  RecordRun& run = game.recordRun;
  if (run.unwritableTold) return;
  run.unwritableTold = true;
  // A record that is there but no file to read (a folder, a fifo) is told
  // where the name is asked instead, with what the run does about it.
  StoredPilot unread;
  if (readRecord(game, FirstLine::Decides, unread, nullptr) == RecordRead::Unusable) return;
  if (const auto why = game.pf.whyNotWritable(kPilotRecordFile)) {
    game.pf.printText("");
    showProblem(game.pf, *why + ". The flights of this run count in memory only.");
  }
}

bool writeNoPilotRecord(Game& game) {
  TextWriter file = game.pf.createTextFile(kPilotRecordFile);
  file.writeLine(printedNumber(0));
  if (file.commit()) return true;
  game.pf.reportProblem(file.problem());
  return false;
}

void readPilotRecord(Game& game) {
  ShellState& s = game.shell;
  RecordRun& run = game.recordRun;
  if (run.pilotHeld) {
    // The file could not be used or written earlier this run (the player was
    // told then): the pilot flies on from memory, newer than any file.
    takeHeldPilot(game);
    return;
  }
  if (!run.recordKeptTried) {
    // One run at a time flies a record: its writes never cross another's,
    // and no older copy in another run can overwrite newer kills.
    run.recordKeptTried = true;
    if (game.pf.keepForTheRun(kPilotRecordFile) == FileLock::Outcome::HeldElsewhere) {
      flyWithoutRecord(game, std::string(kPilotRecordFile) +
                                 " is in use by another run of the program: the pilot is flying there. This run "
                                 "keeps no record.");
      return;
    }
  }
  // The record read point: the error recovery resumes here once.
  for (bool recovered = false;; recovered = true) {
    StoredPilot stored;
    std::string problem;
    const RecordRead read = readRecord(game, FirstLine::Decides, stored, &problem);
    if (read == RecordRead::Unusable) {
      flyWithoutRecord(game, problem + ". It is left as it is; this run keeps no record.");
      return;
    }
    if (read == RecordRead::Damaged && !recovered) {
      // A record that cannot be rewritten leaves the reading to find no pilot;
      // the creation below then says why on the screen.
      writeNoPilotRecord(game);
      continue;
    }
    if (read == RecordRead::Pilot) {
      s.recordFlag = stored.flag;
      s.pilotName = stored.name;
      s.pilotRank = stored.rank;
      s.killRecord = stored.kills;
      return;
    }
    s.recordFlag = stored.flag;
    askNewPilot(game);
    if (const auto failed = writeRecordLines(game, "0")) {
      // Told while it happens, long enough to be read before the skill screen.
      game.pf.printText("");
      showProblem(game.pf, *failed);
      timedWait(game, kProblemStandsSeconds);
      holdPilot(game);
    }
    return;
  }
}

bool updatePilotRecord(Game& game, std::string* problem) {
  ShellState& s = game.shell;
  RecordRun& run = game.recordRun;
  StoredPilot stored;
  if (run.fileUnusable || run.pilotHeld) {
    // The pilot of this run lives in memory: the file is unusable, or holds
    // less than memory since a write failed.
  } else {
    std::string why;
    const RecordRead read = readRecord(game, FirstLine::Ignored, stored, &why);
    if (read == RecordRead::Pilot) {
      s.pilotName = stored.name;
      s.pilotRank = stored.rank;
      s.killRecord = stored.kills;
    } else if (read == RecordRead::Unusable) {
      // It became unusable during the flight: it is still never overwritten.
      run.fileUnusable = true;
      if (problem != nullptr) *problem = why + ". It is left as it is; this run keeps no record.";
    } else if (problem != nullptr) {
      *problem = why;
    }
  }
  s.killRecord = saturatingAdd(s.killRecord, game.weapons.killCount);
  if (s.killRecord > 100 && s.pilotRank != kCaptain) {
    s.pilotRank = kCaptain;
    return true;
  }
  return false;
}

std::optional<std::string> writePilotRecord(Game& game) {
  if (game.recordRun.fileUnusable) {
    holdPilot(game);
    return std::nullopt;
  }
  auto failed = writeRecordLines(game, numberText(game.shell.killRecord));
  if (failed) {
    holdPilot(game);
  } else {
    game.recordRun.pilotHeld = false;
  }
  return failed;
}

}  // namespace vx
