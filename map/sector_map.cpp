/*
 * Finds the file named by game.map.mapSector, reads it, parses it with readSectorFile and draws
 * the segments that come back. Failures at each stage go through tell, which remembers them in
 * game.sectorFileNotices, so drawing the same bad file again does not repeat its messages.
 */
#include "map/sector_map.h"

#include <string>

#include "game/game.h"
#include "map/sector_file.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace vx {

namespace {

// A file that is wrong on every line would otherwise fill the report.
constexpr int kMaxNoticesPerFile = 10;

void tell(Game& game, const std::string& file, int line, const std::string& what) {
  SectorFileNotices& notices = game.sectorFileNotices;
  // The key joins file, line and text, so the same fault on another line is new. Inserting before
  // the limit check means that problems past the limit are remembered too.
  if (!notices.told.insert(file + '\n' + std::to_string(line) + '\n' + what).second) return;
  int& count = notices.toldPerFile[file];
  // The count stops at 11: ten problems are told in full, the eleventh sends the closing notice,
  // later ones return here.
  if (count > kMaxNoticesPerFile) return;
  ++count;
  std::string message = "The sector map " + file;
  if (count > kMaxNoticesPerFile) {
    message += " has more problems, which are not told.";
  } else {
    message += (line > 0 ? ", line " + std::to_string(line) + ": " : " ") + what + ".";
  }
  game.pf.reportProblem(message);
}

}  // namespace

void drawSectorMap(Game& game) {
  Platform& pf = game.pf;
  const std::string& name = game.map.mapSector;
  std::string searched;
  const auto path = pf.files().find(name, FileSearch::DirectoryThenData, &searched);
  if (!path) {
    // A folder or a device under the name is told as what it is.
    if (const auto what = pf.files().notAFile(name)) {
      tell(game, (pf.files().directory() / name).string(), 0, *what + "; the map window stays empty");
    } else {
      tell(game, name, 0, "was not found (looked in " + searched + "); the map window stays empty");
    }
    return;
  }
  const std::string file = path->string();
  std::string problem;
  const auto text = readWholeFile(*path, &problem, kMaxSectorFileBytes);
  if (!text) {
    tell(game, file, 0, problem + "; the map window stays empty");
    return;
  }
  const SectorFileContents contents = readSectorFile(*text);
  for (const SectorFileProblem& p : contents.problems) tell(game, file, p.line, p.what);
  for (const SectorSegment& s : contents.segments) pf.drawLine(s.x1, s.y1, s.x2, s.y2, s.colour);
}

}  // namespace vx
