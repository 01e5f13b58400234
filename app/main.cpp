// Program entry: reads the command line, sets up the platform with the
// backend asked for, runs the game, and is the one place that catches the end
// of a run from wherever it comes.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/run_game.h"
#include "backends/common/draw_script.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "machine/picture_file.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#ifdef VORANEX_WITH_WINDOW
#include "app/window_module_loader.h"
#endif

namespace {

namespace fs = std::filesystem;

int runDraw(const std::string& drawFile, const std::string& outFile) {
  std::string problem;
  const auto text = vx::readWholeFile(drawFile, &problem);
  if (!text) {
    std::cerr << "voranex: " << drawFile << " " << problem << "\n";
    return 2;
  }
  vx::Screen screen;
  if (const auto error = vx::runDrawScript(*text, screen)) {
    std::cerr << "voranex: " << drawFile << " line " << error->lineNumber << " (" << error->source
              << "): " << error->message << "\n";
    return 2;
  }
  if (!vx::writeFileAtomically(outFile, vx::encodePicture(screen.memory()), &problem)) {
    std::cerr << "voranex: " << problem << "\n";
    return 1;
  }
  return 0;
}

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

}  // namespace

int main(int argc, char** argv) {
  auto parsed = vx::parseCommandLine(argc, argv, windowKeys(argc, argv));
  if (const auto* exit = std::get_if<vx::CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->text << (exit->text.ends_with('\n') ? "" : "\n");
    return exit->status;
  }
  const vx::CommandLine& line = std::get<vx::CommandLine>(parsed);
  if (!line.manualPageFile.empty()) {
    std::string problem;
    if (vx::writeFileAtomically(line.manualPageFile, line.manualPage, &problem)) return 0;
    std::cerr << "voranex: " << problem << "\n";
    return 1;
  }
  if (!line.draw.empty()) return runDraw(line.draw, line.out.string());

  std::optional<fs::path> dataDirectory;
  if (line.data == "none") {
  } else if (!line.data.empty()) {
    dataDirectory = fs::path(line.data);
  } else {
    dataDirectory = vx::defaultDataDirectory(VORANEX_DATA_BESIDE_PROGRAM, VORANEX_INSTALLED_DATA_DIR);
  }
  const vx::FileLocator files(line.dir, dataDirectory);
  const fs::path outDirectory = line.out.empty() ? line.dir : line.out;

  if (line.headless) {
    std::string problem;
    const auto text = vx::readWholeFile(line.script, &problem, 64u << 20);
    if (!text) {
      std::cerr << "voranex: " << line.script << " " << problem << "\n";
      return vx::kExitCommandLine;
    }
    auto script = vx::parseScript(*text);
    if (const auto* error = std::get_if<vx::ScriptError>(&script)) {
      std::cerr << "voranex: " << line.script << " line " << error->lineNumber << " (" << error->source
                << "): " << error->message << "\n";
      return vx::kExitCommandLine;
    }
    vx::HeadlessOptions options;
    options.script = std::move(std::get<std::vector<vx::ScriptCommand>>(script));
    options.outDirectory = outDirectory;
    options.startClockMs = line.startClockMs;
    options.maxPasses = line.maxPasses;
    options.maxYields = line.maxYields;
    options.wavFile = line.wav;
    vx::HeadlessBackend backend(std::move(options));
    const int status = vx::runGame(backend, files);
    if (const auto soundProblem = backend.finishSound()) {
      std::cerr << "voranex: " << *soundProblem << "\n";
      return status == 0 ? 1 : status;
    }
    return status;
  }

#ifdef VORANEX_WITH_WINDOW
  vx::WindowOptions options;
  options.passesPerSecond = line.pace;
  options.fullscreen = line.fullscreen;
  options.fit = line.integerScale ? vx::PictureFit::WholeMultiples : vx::PictureFit::Largest;
  options.keyboard = line.keyboard;
  options.outDirectory = outDirectory;
  std::string problem;
  auto window = vx::openWindowFromModule(options, problem);
  if (!window) {
    std::cerr << "voranex: " << problem << "\n";
    return 1;
  }
  return vx::runGame(*window, files);
#else
  std::cerr << "voranex: this build has no window; run it with --headless --script FILE\n";
  return 1;
#endif
}
