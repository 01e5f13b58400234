#include "shell/pilot_record.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/platform.h"
#include "game/game.h"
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

enum class RecordRead { Pilot, NoPilot, Unreadable };

// Whether the first line's flag says if the record holds a pilot (at start-up)
// or is read and passed over (at the debriefing, which reads lines 2 to 4 in
// any case).
enum class FirstLine { Decides, Ignored };

RecordRead readRecord(const Game& game, FirstLine firstLine, StoredPilot& out, std::string* problem) {
  TextReader file = game.pf.openTextFile(kPilotRecordFile, FileSearch::DirectoryOnly);
  if (!file.isOpen()) {
    if (problem != nullptr) *problem = file.problem();
    return RecordRead::Unreadable;
  }
  const auto flag = file.readLine();
  if (!flag) {
    if (problem != nullptr) *problem = std::string(kPilotRecordFile) + " is empty";
    return RecordRead::Unreadable;
  }
  out.flag = lineNumber(*flag);
  if (firstLine == FirstLine::Decides && out.flag == 0) return RecordRead::NoPilot;
  const auto name = file.readLine();
  const auto rank = file.readLine();
  const auto kills = file.readLine();
  if (!kills) {
    if (problem != nullptr) *problem = std::string(kPilotRecordFile) + " ends before its fourth line";
    return RecordRead::Unreadable;
  }
  out.name = *name;
  out.rank = *rank;
  out.kills = lineNumber(*kills);
  return RecordRead::Pilot;
}

std::int16_t saturatingAdd(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>(std::clamp(static_cast<int>(a) + b, -32768, 32767));
}

}  // namespace

bool writeNoPilotRecord(Game& game) {
  TextWriter file = game.pf.createTextFile(kPilotRecordFile);
  file.writeLine(printedNumber(0));
  if (file.commit()) return true;
  game.pf.reportProblem(file.problem());
  return false;
}

void readPilotRecord(Game& game) {
  ShellState& s = game.shell;
  // The record read point: the error recovery resumes here once.
  for (bool recovered = false;; recovered = true) {
    StoredPilot stored;
    const RecordRead read = readRecord(game, FirstLine::Decides, stored, nullptr);
    if (read == RecordRead::Unreadable && !recovered) {
      // A record that cannot be rewritten leaves the reading to find no pilot.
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
    game.pf.setCursor(10, 10);
    askPilotName(game);
    s.pilotRank = kAirman;
    TextWriter file = game.pf.createTextFile(kPilotRecordFile);
    file.writeLine(printedNumber(1));
    file.writeLine(s.pilotName);
    file.writeLine(s.pilotRank);
    file.writeLine("0");
    if (!file.commit()) game.pf.reportProblem(file.problem());
    return;
  }
}

bool updatePilotRecord(Game& game, std::string* problem) {
  ShellState& s = game.shell;
  StoredPilot stored;
  if (readRecord(game, FirstLine::Ignored, stored, problem) == RecordRead::Pilot) {
    s.pilotName = stored.name;
    s.pilotRank = stored.rank;
    s.killRecord = stored.kills;
  }
  s.killRecord = saturatingAdd(s.killRecord, game.weapons.killCount);
  if (s.killRecord > 100 && s.pilotRank != kCaptain) {
    s.pilotRank = kCaptain;
    return true;
  }
  return false;
}

std::optional<std::string> writePilotRecord(Game& game) {
  const ShellState& s = game.shell;
  TextWriter file = game.pf.createTextFile(kPilotRecordFile);
  file.writeLine(printedNumber(1));
  file.writeLine(s.pilotName);
  file.writeLine(s.pilotRank);
  file.writeLine(numberText(s.killRecord));
  if (file.commit()) return std::nullopt;
  return file.problem();
}

}  // namespace vx
