// Program entry: reads the command line, sets up the platform with the
// backend asked for, runs the game, and is the one place that catches the end
// of a run from wherever it comes.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/player_home.h"
#include "app/recorded_run.h"
#include "app/recording_names.h"
#include "app/run_files.h"
#include "app/run_game.h"
#include "backends/common/draw_script.h"
#include "backends/common/settings_declaration.h"
#include "backends/common/settings_store.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "machine/picture_file.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/text_lines.h"
#ifdef VORANEX_WITH_WINDOW
#include "app/window_module_loader.h"
#include "backends/sdl/window_backend.h"
#endif

namespace {

namespace fs = std::filesystem;

// One line on the standard error, whatever outside text it quotes.
void tell(const std::string& message) { std::cerr << "voranex: " << vx::printableMessage(message) << "\n"; }

int runDraw(const std::string& drawFile, const std::string& outFile) {
  std::string problem;
  const auto text = vx::readWholeFile(drawFile, &problem);
  if (!text) {
    tell(drawFile + " " + problem);
    return 2;
  }
  vx::Screen screen;
  if (const auto error = vx::runDrawScript(*text, screen)) {
    tell(drawFile + " line " + std::to_string(error->lineNumber) + " (" + error->source + "): " + error->message);
    return 2;
  }
  if (!vx::writeFileAtomically(outFile, vx::encodePicture(screen.memory()), &problem)) {
    tell(problem);
    return 1;
  }
  return 0;
}

// The folder the game runs in: --dir, the player's own home for an installed
// program's window, else the current folder. A home that cannot be made is
// told, and the current folder stands in; so is what the environment says
// wrong about where the player's files and the settings go.
fs::path playerDirectory(const vx::CommandLine& line) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  vx::HomeQuestion question;
  question.dirGiven = line.dirGiven;
  question.headless = line.headless;
  question.installed = !error && !vx::runsFromBuildTree(self, VORANEX_BUILD_TREE);
  const vx::Environment environment = vx::processEnvironment();
  for (const std::string& note : vx::homeNotes(question, environment)) tell(note);
  const auto home = vx::playerFolder(question, environment);
  if (!home) return line.dir;
  if (const auto problem = vx::makePlayerFolder(*home)) {
    tell(*problem + "; the player's files stay in the current folder");
    return line.dir;
  }
  return *home;
}

// A --record the run may not write is refused before anything is written:
// status 2 when it is a file the run reads or writes besides (the pilot
// record among them), 1 when no file can be written there. 0: it may go on.
int refuseRecording(const vx::CommandLine& line, const vx::FileLocator& files) {
  if (line.record.empty()) return 0;
  const fs::path recording(line.record);
  std::vector<vx::OtherOutput> others;
  if (line.wav) others.push_back({*line.wav, "the sound file"});
  if (const auto clash = vx::outputClash(recording, line.script, files, others)) {
    tell("--record " + *clash + "; it is not written");
    return vx::kExitCommandLine;
  }
  if (const auto problem = vx::whyNotWritable(recording)) {
    tell("--record: " + *problem + "; nothing is recorded");
    return 1;
  }
  return 0;
}

#ifdef VORANEX_WITH_WINDOW
// The window as the settings and the command line ask for it, or nothing (and
// why, told). The command line stands over the settings for this run and is
// not saved.
std::unique_ptr<vx::Backend> openWindow(const vx::CommandLine& line, const fs::path& outDirectory,
                                        vx::SettingsStore& settings) {
  vx::WindowOptions options;
  vx::applySettings(settings.saved(), options);
  if (line.paceGiven) options.passesPerSecond = line.pace;
  if (line.fullscreen) options.fullscreen = true;
  if (line.integerScale) options.fit = vx::PictureFit::WholeMultiples;
  if (line.keyboard.periodKeyboard) options.keyboard.periodKeyboard = true;
  if (line.speakerFilter) options.speakerFilter = *line.speakerFilter;
  options.settings = &settings;
  options.outDirectory = outDirectory;
  options.takeBack = true;
  std::string problem;
  auto window = vx::openWindowFromModule(options, problem);
  if (!window) tell(problem);
  return window;
}

// The settings that stay, each problem of the file told once.
vx::SettingsStore windowSettings() {
  return vx::SettingsStore(vx::settingsFilePath(vx::processEnvironment()),
                           [](const std::string& told) { std::cerr << "voranex: " << told << "\n"; });
}
#endif

// The window's keys, for the help and the manual page only: finding them loads
// the window module. None in a build without the window.
std::vector<vx::KeyHelp> windowKeys(int argc, char** argv) {
#ifdef VORANEX_WITH_WINDOW
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "-h" || argument == "--help" || argument.starts_with("--manual-page"))
      return vx::windowKeyHelpFromModule();
  }
#endif
  (void)argc;
  (void)argv;
  return {};
}

// Where a run's files are: the data folder, the player's folder, and where
// its outputs go.
struct RunPlaces {
  std::optional<fs::path> data;
  fs::path run;
  vx::FileLocator files;
  fs::path out;
};

RunPlaces placesOf(const vx::CommandLine& line) {
  std::optional<fs::path> data;
  if (line.data == "none") {
  } else if (!line.data.empty()) {
    data = fs::path(line.data);
  } else {
    data = vx::defaultDataDirectory(VORANEX_DATA_BESIDE_PROGRAM, VORANEX_INSTALLED_DATA_DIR);
  }
  const fs::path run = playerDirectory(line);
  return {data, run, vx::FileLocator(run, data), line.out.empty() ? run : line.out};
}

int writeManualPage(const vx::CommandLine& line) {
  std::string problem;
  if (vx::writeFileAtomically(line.manualPageFile, line.manualPage, &problem)) return 0;
  tell(problem);
  return 1;
}

// --replay: headless as fast as it goes, or in the window at its pace.
int replayMode(const vx::CommandLine& line, const RunPlaces& places) {
  vx::ReplayOptions replay;
  replay.file = line.replay;
  if (line.dirGiven) replay.directory = line.dir;
  replay.dataDirectory = places.data;
  if (!line.out.empty()) replay.outDirectory = line.out;
  replay.timedemo = line.timedemo;
  if (line.headless) return vx::runReplay(replay);
#ifdef VORANEX_WITH_WINDOW
  // Read once, before the window opens: the pace, then the replay.
  replay.recording = vx::readRecordingFile(replay.file);
  if (!replay.recording) return vx::kExitCommandLine;
  vx::SettingsStore settings = windowSettings();
  // The window replays at the pace the recording was made at, unless told.
  vx::CommandLine paced = line;
  if (!line.paceGiven) {
    paced.pace = vx::recordedPace(*replay.recording);
    paced.paceGiven = true;
  }
  auto window = openWindow(paced, places.out, settings);
  if (!window) return 1;
  replay.window = window.get();
  return vx::runReplay(replay);
#else
  std::cerr << "voranex: this build has no window; replay with --headless --replay FILE\n";
  return 1;
#endif
}

// --headless --script: the scripted run, recorded when asked or when the
// script takes a flight back.
int headlessMode(const vx::CommandLine& line, const RunPlaces& places) {
  std::string problem;
  const auto text = vx::readWholeFile(line.script, &problem, 64u << 20);
  if (!text) {
    tell(line.script + " " + problem);
    return vx::kExitCommandLine;
  }
  // A recording is told by its first command, before the whole of it is parsed.
  const auto first = vx::ScriptReader(*text).next();
  if (const auto* command = std::get_if<vx::ScriptCommand>(&first);
      command != nullptr && command->kind == vx::CommandKind::Recording) {
    tell(line.script + " is a recording: play it with --replay");
    return vx::kExitCommandLine;
  }
  auto script = vx::parseScript(*text);
  if (const auto* error = std::get_if<vx::ScriptError>(&script)) {
    tell(line.script + " line " + std::to_string(error->lineNumber) + " (" + error->source + "): " + error->message);
    return vx::kExitCommandLine;
  }
  auto& commands = std::get<std::vector<vx::ScriptCommand>>(script);
  const bool takesBack = std::any_of(commands.begin(), commands.end(),
                                     [](const vx::ScriptCommand& c) { return c.kind == vx::CommandKind::Back; });
  if (line.wav) {
    std::vector<vx::OtherOutput> others;
    if (!line.record.empty()) others.push_back({line.record, "the recording"});
    if (const auto clash = vx::outputClash(*line.wav, line.script, places.files, others)) {
      tell("--wav " + *clash + "; it is not written");
      return vx::kExitCommandLine;
    }
  }
  if (const int refused = refuseRecording(line, places.files)) return refused;
  vx::HeadlessOptions options;
  options.script = std::move(commands);
  options.outDirectory = places.out;
  options.startClockMs = line.startClockMs;
  options.maxPasses = line.maxPasses;
  options.maxYields = line.maxYields;
  options.wavFile = line.wav;
  options.speakerFilter = line.speakerFilter.value_or(vx::declaredTruth(vx::SettingName::SpeakerFilter));
  vx::HeadlessBackend backend(std::move(options));
  vx::RecordedRunOptions recorded;
  if (!line.record.empty()) recorded.file = line.record;
  recorded.required = !line.record.empty();
  const int status = !line.record.empty() || takesBack ? vx::runRecorded(backend, places.files, recorded)
                                                       : vx::runGame(backend, places.files);
  // An output that could not be written was told when it came.
  if (backend.finishOutputs()) return status == 0 ? 1 : status;
  return status;
}

// The window, recorded: every window run records itself (kept in memory for
// taking back even with --no-record).
int windowMode(const vx::CommandLine& line, const RunPlaces& places) {
#ifdef VORANEX_WITH_WINDOW
  if (const int refused = refuseRecording(line, places.files)) return refused;
  vx::SettingsStore settings = windowSettings();
  auto window = openWindow(line, places.out, settings);
  if (!window) return 1;
  vx::RecordedRunOptions recorded;
  recorded.pace = line.paceGiven ? line.pace : settings.saved().pace;
  if (!line.record.empty()) {
    recorded.file = line.record;
    recorded.required = true;
  } else if (!line.noRecord) {
    recorded.file = vx::takeRecordingNameAndRotate(places.run);
    recorded.fileMadeForRun = true;
  }
  return vx::runRecorded(*window, places.files, recorded);
#else
  (void)line;
  (void)places;
  std::cerr << "voranex: this build has no window; run it with --headless --script FILE\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = vx::parseCommandLine(argc, argv, windowKeys(argc, argv));
  if (const auto* exit = std::get_if<vx::CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->text << (exit->text.ends_with('\n') ? "" : "\n");
    return exit->status;
  }
  const vx::CommandLine& line = std::get<vx::CommandLine>(parsed);
  if (!line.manualPageFile.empty()) return writeManualPage(line);
  if (!line.draw.empty()) return runDraw(line.draw, line.out.string());
  const RunPlaces places = placesOf(line);
  if (!line.replay.empty()) return replayMode(line, places);
  if (line.headless) return headlessMode(line, places);
  return windowMode(line, places);
}
