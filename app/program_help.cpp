/*
 * Builds the text of the help footer and of the troff manual page. Both are put together in a
 * string stream from the same tables of usage lines and keys, so a change to a table shows in
 * both. The help prints its rows as aligned columns, while the manual passes each text through the
 * troff escaping and lets macros do the layout. The list of files goes into the manual only, and
 * its settings entry is filled from the settings' own declarations.
 */
#include "app/program_help.h"

#include <algorithm>
#include <sstream>

#include "backends/common/settings_declaration.h"

namespace vx {

namespace {

// "volume, mute, ..., the keyboard": every setting of the settings file.
std::string settingsNamed() {
  std::string named;
  // The last name gets its comma too, so the text after the call has to carry the list on, as
  // filesOfTheGame does with "the keys and ...".
  for (const SettingDeclaration& setting : kSettings) named += std::string(setting.called) + ", ";
  return named;
}

const std::vector<KeyHelp>& gameKeys() {
  static const std::vector<KeyHelp> keys = {
      {"8 / 2", "stick forward (dive) / back (climb)"},
      {"4 / 6", "roll left / right"},
      {"9 / 3", "throttle up / down (also on the deck before the launch)"},
      {"L", "fire the steam catapult (open the throttle at least 41 steps first)"},
      {"G", "landing gear up / down"},
      {"M / N", "magnify / reduce the map"},
      {"C", "combat mode on / off (the map becomes a radar scope)"},
      {"space bar", "fire the gun"},
      {"S", "sidewinder aiming on / off"},
      {"Z / X", "fire a left / right wing sidewinder (after a lock)"},
      {"Q", "quit the flight (to the debriefing; not on the deck before the launch)"},
  };
  return keys;
}

// The data folder an install puts the pictures, the maps and the flight
// manual in, as the build configured it.
#ifndef VORANEX_INSTALLED_DATA_DIR
#define VORANEX_INSTALLED_DATA_DIR "/usr/share/games/voranex"
#endif

// The files a player meets, for the manual page's FILES section.
const std::vector<std::pair<std::string, std::string>>& filesOfTheGame() {
  // Has to come before the list below, whose first and last entries are built from it.
  static const std::string data = VORANEX_INSTALLED_DATA_DIR;
  static const std::vector<std::pair<std::string, std::string>> files = {
      {data + "/VORANEX.DOC",
       "The flight manual, plain text: the cockpit and each instrument, the throttle and the catapult, the "
       "stick, the engines, the map and its sectors, combat, the skill levels, the landing and what each crash "
       "report means. The game's instructions screen points to it."},
      {"PLAYER.DAT",
       "The pilot record, in --dir: four text lines, the record flag, the pilot's name, the rank and the kills "
       "to date. The debriefing rewrites it whole after every flight. PLAYER.DAT.lock stands beside it while a "
       "run keeps the record."},
      {"$XDG_DATA_HOME/voranex (else ~/.local/share/voranex)",
       "The player's folder of an installed program's window runs without --dir, made on the first run: the "
       "pilot record, screenshots, recordings and printer output. A program run from its build tree, a "
       "headless run and --dir keep their own folder."},
      {"$XDG_CONFIG_HOME/voranex/voranex.conf (else ~/.config/voranex/voranex.conf)",
       "The window's settings, written on the first window run with every setting's range and default "
       "beside it: " +
           settingsNamed() +
           "the keys and the game controller's buttons. Settings changed in the window "
           "are saved at once; the person's comments and other lines are kept. The command line stands over a "
           "setting for one run."},
      {data,
       "The data folder (share/voranex beside the program in a build), searched after --dir unless --data "
       "names another: the pictures INTRO. and COCKPIT., the six sector maps NW, NC, NE, SW, SC and SE, and "
       "VORANEX.DOC."},
  };
  return files;
}

constexpr const char* kGameKeysNote =
    "The digits are the keypad's or the top row's; in the window the arrow keys give 8 2 4 6 and "
    "Page Up / Page Down 9 3, and the keypad gives its digits with NUM LOCK off too (not with "
    "--period-keyboard). Letters work in both cases. The pilot record is PLAYER.DAT in --dir.";

void table(std::ostringstream& out, const std::vector<KeyHelp>& rows) {
  // The widest key sets the column. Among the game's keys that is "space bar" with 9 characters,
  // so "L" is followed by 9 - 1 + 2 = 10 spaces and every action starts after 13 characters. As
  // the maximum is taken over the same rows, the subtraction below cannot wrap round.
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.keys.size());
  for (const auto& row : rows)
    out << "  " << row.keys << std::string(width - row.keys.size() + 2, ' ') << row.action << "\n";
}

// Text for troff: backslashes and minus signs escaped, no line starting
// with a control character.
std::string roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // One pass over the source characters, so the backslashes added here are never escaped a
    // second time.
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      // A bare "-" may be set as a hyphen, which would spoil an option copied from the page;
      // "--dir" becomes "\-\-dir".
      out += "\\-";
    } else {
      out += c;
    }
  }
  // troff takes a line starting with "." or "'" as a request and would not print it. The
  // zero-width "\&" in front makes it plain text: ".rec" becomes "\&.rec".
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

void roffTable(std::ostringstream& out, const std::vector<KeyHelp>& rows) {
  // .TP takes the next line as the tag and what follows as its indented paragraph, so keys and
  // action need a line each.
  for (const auto& row : rows) out << ".TP\n.B " << roff(row.keys) << "\n" << roff(row.action) << "\n";
}

}  // namespace

std::vector<std::string> usageLines() {
  // Neighbouring literals join into one entry and only a comma ends it, so these make four lines.
  return {
      "voranex [--dir DIR] [--data DIR|none] [--out DIR] [--pace N] [--fullscreen] [--integer-scale] "
      "[--period-keyboard] [--record FILE|--no-record]",
      "voranex --headless --script FILE [--dir DIR] [--data DIR|none] [--out DIR] [--clock HH:MM:SS] "
      "[--max-passes N] [--max-yields N] [--wav FILE] [--record FILE]",
      "voranex [--headless] --replay FILE [--timedemo] [--dir DIR] [--data DIR|none] [--out DIR]",
      "voranex --draw FILE --out OUT.bin",
  };
}

std::string helpFooter(const std::vector<KeyHelp>& windowKeys) {
  std::ostringstream out;
  out << "\nWays to run it:\n";
  for (const auto& line : usageLines()) out << "  " << line << "\n";
  out << "\nKeys of the game:\n";
  table(out, gameKeys());
  out << "  " << kGameKeysNote << "\n";
  // Without window keys the heading is left out as well.
  if (!windowKeys.empty()) {
    out << "\nKeys of the window (the game does not use them):\n";
    table(out, windowKeys);
  }
  return out.str();
}

std::string manualPage(const CLI::App& app, const std::vector<KeyHelp>& windowKeys, const std::string& version) {
  std::ostringstream out;
  out << ".TH VORANEX 6 \"\" \"" << roff(version) << "\" \"Games\"\n";
  // The summary's own "VORANEX - " is cut off, since the name is already written here. The cut
  // goes by length alone, so the summary must keep that beginning.
  out << ".SH NAME\nvoranex \\- " << roff(std::string(kProgramSummary).substr(std::string("VORANEX - ").size()))
      << "\n";
  out << ".SH SYNOPSIS\n";
  // Without .br troff would fill the usage lines into one paragraph.
  for (const auto& line : usageLines()) out << ".B " << roff(line) << "\n.br\n";
  out << ".SH DESCRIPTION\n" << roff(kProgramDescription) << "\n";
  out << ".SH OPTIONS\n";
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_group().empty()) continue;  // hidden
    std::string type = option->get_type_name();
    // CLI11 puts a validator's name after a colon: "TEXT:FILE" becomes "TEXT". With no colon, find
    // gives npos and the whole type stays.
    type = type.substr(0, type.find(':'));
    if (type.empty()) {
      out << ".TP\n.B " << roff(option->get_name(false, true));
    } else {
      // .BI sets its arguments in bold and italic by turns, so the quotes keep the names and their
      // trailing space together as the bold one. Neither branch ends its line; the description's
      // leading line break does.
      out << ".TP\n.BI \"" << roff(option->get_name(false, true)) << " \" " << roff(type);
    }
    out << "\n" << roff(option->get_description());
    if (!option->get_default_str().empty()) out << " (default: " << roff(option->get_default_str()) << ")";
    out << "\n";
  }
  out << ".SH KEYS OF THE GAME\n";
  roffTable(out, gameKeys());
  // .PP ends the last key's indented paragraph, so that the note starts at the margin.
  out << ".PP\n" << roff(kGameKeysNote) << "\n";
  if (!windowKeys.empty()) {
    out << ".SH KEYS OF THE WINDOW\nThe game does not use them.\n";
    roffTable(out, windowKeys);
  }
  out << ".SH FILES\n";
  for (const auto& [name, what] : filesOfTheGame()) out << ".TP\n.I " << roff(name) << "\n" << roff(what) << "\n";
  return out.str();
}

}  // namespace vx
