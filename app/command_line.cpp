/*
 * Turns the argument list into either a filled CommandLine or a CommandLineExit holding a status
 * and its text. CLI11 writes some fields of the result directly and the rest into local strings,
 * which are checked and copied over once parsing has succeeded. The pace and the speaker filter
 * take their ranges, choices and defaults from the settings declarations, so help, check and value
 * rest on one table. The checks after parsing run in a fixed order, the first failure returns, and
 * the manual page and drawing requests leave before the checks meant for a game run.
 */
#include "app/command_line.h"

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <tuple>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/program_help.h"
#include "backends/common/settings_declaration.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

namespace fs = std::filesystem;

// The fourth conversion is there to catch leftovers: "12:00:00" fills three fields and passes,
// "12:00:00x" fills four and is refused, "12:00" fills two and is refused.
std::optional<std::int64_t> parseClock(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  // Milliseconds since midnight: 12:30:05 gives (12 * 60 + 30) * 60 + 5 = 45005 seconds, so
  // 45005000.
  return ((h * 60LL + m) * 60 + s) * 1000;
}

// A whole-number option, read by the program rather than CLI11 (which takes
// 0x10, 1e3 and " 5" for numbers): decimal digits alone, an optional '-', in
// its range.
struct WholeNumberOption {
  const char* name;
  std::int64_t least, most;  // most: kNoLimit for "or more"
};
// Being the largest int64, it works as an ordinary upper bound in wholeNumber's comparison; only
// rangeOf has to treat it apart.
constexpr std::int64_t kNoLimit = INT64_MAX;
// The pace's range as the settings declare it.
constexpr WholeNumberOption kPace{"--pace", declaredRange(SettingName::Pace).least,
                                  declaredRange(SettingName::Pace).most};
// A limit of 0 would fail every command at once.
constexpr WholeNumberOption kMaxPasses{"--max-passes", 1, kNoLimit}, kMaxYields{"--max-yields", 1, kNoLimit};

// Worded to follow "takes a whole number": "of 1 or more" without an upper limit, "from 0 to 1000"
// with one.
std::string rangeOf(const WholeNumberOption& option) {
  if (option.most == kNoLimit) return "of " + std::to_string(option.least) + " or more";
  return "from " + std::to_string(option.least) + " to " + std::to_string(option.most);
}

// "Passes a second in the window, 0 to 1000 (0: as fast as the machine goes)".
std::string paceHelp() {
  const SettingDeclaration& pace = declaredSetting(SettingName::Pace);
  const std::string least = std::to_string(pace.range.least);
  return "Passes a second in the window, " + least + " to " + std::to_string(pace.range.most) + " (" + least + ": " +
         pace.leastMeans + ")";
}

// The texts a choice setting takes, as an option takes them too.
std::vector<std::string> choiceTexts(SettingName name) {
  std::vector<std::string> texts;
  // Keeps the order of the declaration. The same list feeds the option's check and choiceValue, so
  // a text that passes the one is found by the other.
  for (const SettingChoice& choice : declaredSetting(name).choices) texts.emplace_back(choice.text);
  return texts;
}

// The value of the choice `text` (one of choiceTexts).
int choiceValue(SettingName name, const std::string& text) {
  for (const SettingChoice& choice : declaredSetting(name).choices)
    if (text == choice.text) return choice.value;
  // Reached only for a text outside the declared choices, which the IsMember check on the option
  // has already turned away.
  return declaredDefault(name);
}

// "...: on (the default, in the window and for --wav) or off (the flat sound)".
std::string speakerFilterHelp() {
  const SettingDeclaration& filter = declaredSetting(SettingName::SpeakerFilter);
  std::string help = "The speaker as heard in its case, little below 300 Hz and above 5 kHz: ";
  for (std::size_t i = 0; i < filter.choices.size(); ++i) {
    const SettingChoice& choice = filter.choices[i];
    // The default choice shows the fixed words in place of its declared meaning, so changing the
    // default in the declaration moves them to the other choice.
    const bool isDefault = choice.value == filter.defaultValue();
    help += std::string(i == 0 ? "" : " or ") + choice.text + " (" +
            (isDefault ? "the default, in the window and for --wav" : choice.meaning) + ")";
  }
  return help;
}

// The value, or why it is none: "--pace takes a whole number from 0 to 1000,
// not abc" (a value empty or with blanks at its ends in quotes, to be seen).
std::variant<std::int64_t, std::string> wholeNumber(const WholeNumberOption& option, const std::string& text) {
  // Text that gives no integer and an integer out of range end in the same message. Both bounds
  // are allowed values.
  const auto value = wholeInteger(text);
  if (value && *value >= option.least && *value <= option.most) return *value;
  const bool unseen = text.empty() || text.front() == ' ' || text.back() == ' ';
  return std::string(option.name) + " takes a whole number " + rangeOf(option) + ", not " +
         (unseen ? '"' + text + '"' : text);
}

// Applies to the message alone: the "voranex: " in front is added after the cut.
constexpr std::size_t kCommandLineErrorLimit = 300;

CommandLineExit error(std::string message) {
  // An error is promised as a single line, and the text may come from CLI11 or quote an argument
  // that has line breaks in it.
  for (char& c : message)
    if (c == '\n') c = ' ';
  // The words of the command line it quotes, made printable and cut.
  return {kExitCommandLine, "voranex: " + printableMessage(message, kCommandLineErrorLimit)};
}

}  // namespace

// Option declarations hold references to the locals and to `line`, so these have to stay alive and
// in place until app.parse has run.
std::variant<CommandLine, CommandLineExit> parseCommandLine(int argc, const char* const* argv,
                                                            const std::vector<KeyHelp>& windowKeys) {
  CLI::App app{kProgramSummary};
  app.footer(helpFooter(windowKeys));
  const std::string version = std::string("voranex ") + VORANEX_VERSION;
  app.set_version_flag("--version", version);
  CommandLine line;
  std::string dir = ".", out, clock = "12:00:00", wav, manualPageFile, record, replay;
  app.add_flag("--headless", line.headless, "Run without a window, from a script");
  app.add_option("--script", line.script, "The script of a headless run")->check(CLI::ExistingFile);
  app.add_option("--dir", dir, "The current directory of the game: pictures, maps, PLAYER.DAT")->capture_default_str();
  app.add_option("--data", line.data, "Folder searched for the pictures and maps after --dir ('none': --dir alone)");
  app.add_option("--out", out, "Where dumps, shots and printer output go (default: --dir); with --draw, the .bin file");
  app.add_option("--clock", clock, "Time of day a headless run starts at, HH:MM:SS")->capture_default_str();
  // The texts start from the defaults in CommandLine, so the help shows those numbers, and an
  // option left out goes through the same reading below as one that was given.
  std::string maxPasses = std::to_string(line.maxPasses), maxYields = std::to_string(line.maxYields),
              pace = std::to_string(line.pace);
  app.add_option(kMaxPasses.name, maxPasses, "Pass ends a script command may wait before the run fails (1 or more)")
      ->capture_default_str()
      ->type_name("N");
  app.add_option(kMaxYields.name, maxYields, "Yields a script command may wait before the run fails (1 or more)")
      ->capture_default_str()
      ->type_name("N");
  app.add_option("--wav", wav, "With --headless: the run's sound into FILE (48 kHz, 16-bit mono WAV)");
  // No default is shown or stored here: an empty text after parsing means the option was not
  // given, and line.speakerFilter stays unset for the caller to decide.
  std::string speakerFilter;
  app.add_option("--speaker-filter", speakerFilter, speakerFilterHelp())
      ->check(CLI::IsMember(choiceTexts(SettingName::SpeakerFilter)));
  app.add_option(kPace.name, pace, paceHelp())->capture_default_str()->type_name("N");
  app.add_flag("--fullscreen", line.fullscreen, "Start the window in fullscreen (F11 or Alt+Enter switches)");
  app.add_flag("--integer-scale", line.integerScale,
               "Show the picture at whole multiples of 320 x 240 only, not the largest 4:3 area that fits");
  app.add_flag("--period-keyboard", line.keyboard.periodKeyboard,
               "Keys as the period keyboard gave them: nothing from the arrow keys, Page Up / Page Down, or the "
               "keypad without NUM LOCK");
  app.add_option("--record", record,
                 "Record the run into FILE (a window run records itself by default, into the --dir folder, keeping "
                 "the last 20)")
      ->type_name("FILE");
  app.add_flag("--no-record", line.noRecord, "Do not record the window run");
  app.add_option("--replay", replay,
                 "Play the recording FILE back: in the window at its pace, or with --headless as fast as it goes, "
                 "on a copy of its pilot record in a scratch folder (--dir: searched for pictures and maps, and where "
                 "dumps and shots go; its PLAYER.DAT is left alone)")
      ->check(CLI::ExistingFile);
  app.add_flag("--timedemo", line.timedemo,
               "With --replay: headless and unpaced; print the passes, the time, passes a second and the final hash");
  app.add_option("--draw", line.draw, "Run drawing operations from FILE and write the screen to --out")
      ->check(CLI::ExistingFile);
  // The manual page, made by the build from this same text; not in the help.
  app.add_option("--manual-page", manualPageFile)->group("");
  try {
    // CLI11 reports help, version and errors alike by throwing. The first two are also
    // ParseErrors, so their handlers must stand before the general one, or --help would end as an
    // error with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return CommandLineExit{0, version};
  } catch (const CLI::ParseError& e) {
    return error(e.what());
  }
  // An empty name would quietly stand for the current folder, or for no file.
  for (const auto& [option, value] :
       {std::pair{"--dir", &dir}, std::pair{"--out", &out}, std::pair{"--data", &line.data},
        std::pair{"--record", &record}, std::pair{"--wav", &wav}, std::pair{"--script", &line.script}}) {
    // The count tells an option given as empty from one left out, whose text may be empty by
    // default.
    if (app.count(option) > 0 && value->empty()) return error(std::string(option) + " takes a name, not an empty one");
  }
  // The loop writes through int64 pointers while line.pace is an int, so the pace lands here first
  // and is narrowed only after its range check.
  std::int64_t paceValue = 0;
  for (const auto& [option, text, into] :
       {std::tuple{kMaxPasses, &maxPasses, &line.maxPasses}, std::tuple{kMaxYields, &maxYields, &line.maxYields},
        std::tuple{kPace, &pace, &paceValue}}) {
    const auto value = wholeNumber(option, *text);
    // The string alternative is the refusal. Options are read in the order listed, so with several
    // bad numbers only the first is told.
    if (const auto* refused = std::get_if<std::string>(&value)) return error(*refused);
    *into = std::get<std::int64_t>(value);
  }
  line.pace = static_cast<int>(paceValue);
  line.dir = dir;
  // Asked of the parser, not of the value: "--dir ." equals the default text, yet it must keep an
  // installed window run in the current folder instead of the player's home.
  line.dirGiven = app.count("--dir") > 0;
  // An explicit pace equal to the default still has to override the saved settings, which the
  // number alone could not show.
  line.paceGiven = app.count("--pace") > 0;
  line.out = out;
  line.record = record;
  line.replay = replay;
  if (!wav.empty()) line.wav = fs::path(wav);
  if (!speakerFilter.empty()) line.speakerFilter = choiceValue(SettingName::SpeakerFilter, speakerFilter) != 0;
  if (!manualPageFile.empty()) {
    line.manualPageFile = manualPageFile;
    // Built from `app` itself, so it can only be made here, while the declared options are at
    // hand. The caller does the writing.
    line.manualPage = manualPage(app, windowKeys, version);
    return line;
  }

  // Has to come before the folder checks: with --draw, --out names a file to write, which
  // is_directory would refuse.
  if (!line.draw.empty()) {
    if (out.empty()) return error("--draw needs --out OUT.bin");
    return line;
  }
  // Passing an error code keeps is_directory from throwing; a folder that cannot be looked at is
  // then refused like one that is missing.
  std::error_code notThere;
  // "none" is a keyword, not a folder, so it becomes empty and skips the check. line.data keeps
  // the word, since the caller tells "none" apart from empty, which means the default data folder.
  const std::string data = line.data == "none" ? std::string() : line.data;
  for (const auto& [option, folder] : {std::pair{"--dir", dir}, std::pair{"--out", out}, std::pair{"--data", data}}) {
    if (!folder.empty() && !fs::is_directory(folder, notThere))
      return error(std::string(option) + " " + folder + " is not a directory");
  }
  if (!replay.empty() && !line.script.empty()) return error("--replay and --script cannot go together");
  if (!replay.empty() && !record.empty()) return error("--replay and --record cannot go together");
  if (line.noRecord && !record.empty()) return error("--record and --no-record cannot go together");
  if (line.timedemo && replay.empty()) return error("--timedemo needs --replay FILE");
  // Set before the next check, which it passes because --replay is already known to be there; the
  // caller then takes the headless replay.
  if (line.timedemo) line.headless = true;
  if (line.headless && line.script.empty() && replay.empty()) return error("--headless needs --script FILE");
  // Read for window runs and replays too, so a malformed --clock stops them as well. Left out, the
  // text "12:00:00" gives 43200000, the same as the field's own default.
  const auto start = parseClock(clock);
  if (!start) return error("--clock takes HH:MM:SS");
  line.startClockMs = *start;
  return line;
}

}  // namespace vx
