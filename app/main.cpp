// Program entry: reads the command line, sets up the platform with the
// backend asked for, runs the game, and is the one place that catches the end
// of a run from wherever it comes.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/draw_script.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "game/game.h"
#include "shell/program.h"
#ifdef VORANEX_WITH_WINDOW
#include "platform/sdl/window_backend.h"
#endif

namespace {

namespace fs = std::filesystem;

std::optional<std::int64_t> parseClock(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  return ((h * 60LL + m) * 60 + s) * 1000;
}

int runDraw(const std::string& drawFile, const std::string& outFile) {
  std::string problem;
  const auto text = vx::readWholeFile(drawFile, &problem);
  if (!text) {
    std::cerr << "voranex: " << drawFile << " " << problem << "\n";
    return 2;
  }
  vx::Screen screen;
  if (const auto error = vx::runDrawScript(*text, screen)) {
    std::cerr << "voranex: " << drawFile << " line " << error->lineNumber << ": " << error->message << "\n";
    return 2;
  }
  if (!vx::writeFileAtomically(outFile, vx::encodePicture(screen.memory()), &problem)) {
    std::cerr << "voranex: " << problem << "\n";
    return 1;
  }
  return 0;
}

// Runs the game on a platform; the end of the run may come from any yield.
int runGame(vx::Backend& backend, const vx::FileLocator& files) {
  vx::Platform platform(backend, files);
  vx::Game game(platform);
  try {
    backend.programStarting();
    vx::runProgram(game);
    return backend.programFinished();
  } catch (const vx::RunEnded& ended) {
    return ended.exitStatus;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"VORANEX - a jet combat flight simulator for a 320 x 200 four-colour screen"};
  bool headless = false;
  std::string script, dir = ".", data, out, clock = "12:00:00", draw;
  std::int64_t maxPasses = 100000, maxYields = 1000000;
  int pace = 10;
  app.add_flag("--headless", headless, "Run without a window or sound, from a script");
  app.add_option("--script", script, "The script of a headless run")->check(CLI::ExistingFile);
  app.add_option("--dir", dir, "The current directory of the game: pictures, maps, PLAYER.DAT")->capture_default_str();
  app.add_option("--data", data, "Folder searched for the pictures and maps after --dir ('none': --dir alone)");
  app.add_option("--out", out, "Where dumps, shots and printer output go (default: --dir); with --draw, the .bin file");
  app.add_option("--clock", clock, "Time of day a headless run starts at, HH:MM:SS")->capture_default_str();
  app.add_option("--max-passes", maxPasses, "Pass ends a script command may wait before the run fails")
      ->capture_default_str();
  app.add_option("--max-yields", maxYields, "Yields a script command may wait before the run fails")
      ->capture_default_str();
  app.add_option("--pace", pace, "Passes a second in the window (0: as fast as the machine goes)")
      ->capture_default_str()
      ->check(CLI::Range(0, 1000));
  app.add_option("--draw", draw, "Run drawing operations from FILE and write the screen to --out")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);

  if (!draw.empty()) {
    if (out.empty()) {
      std::cerr << "voranex: --draw needs --out OUT.bin\n";
      return 2;
    }
    return runDraw(draw, out);
  }

  std::error_code notThere;
  for (const auto& [option, folder] : {std::pair{"--dir", dir}, std::pair{"--out", out}}) {
    if (!folder.empty() && !fs::is_directory(folder, notThere)) {
      std::cerr << "voranex: " << option << " " << folder << " is not a directory\n";
      return 2;
    }
  }

  std::optional<fs::path> dataDirectory;
  if (data == "none") {
  } else if (!data.empty()) {
    dataDirectory = fs::path(data);
  } else {
    dataDirectory = vx::defaultDataDirectory(VORANEX_INSTALLED_DATA_DIR);
  }
  const vx::FileLocator files(dir, dataDirectory);

  if (headless) {
    if (script.empty()) {
      std::cerr << "voranex: --headless needs --script FILE\n";
      return 2;
    }
    std::string problem;
    const auto text = vx::readWholeFile(script, &problem, 64u << 20);
    if (!text) {
      std::cerr << "voranex: " << script << " " << problem << "\n";
      return 2;
    }
    auto parsed = vx::parseScript(*text);
    if (const auto* error = std::get_if<vx::ScriptError>(&parsed)) {
      std::cerr << "voranex: " << script << " line " << error->lineNumber << ": " << error->message << "\n";
      return 2;
    }
    const auto start = parseClock(clock);
    if (!start) {
      std::cerr << "voranex: --clock takes HH:MM:SS\n";
      return 2;
    }
    vx::HeadlessOptions options;
    options.script = std::move(std::get<std::vector<vx::ScriptCommand>>(parsed));
    options.outDirectory = out.empty() ? fs::path(dir) : fs::path(out);
    options.startClockMs = *start;
    options.maxPasses = maxPasses;
    options.maxYields = maxYields;
    vx::HeadlessBackend backend(std::move(options));
    return runGame(backend, files);
  }

#ifdef VORANEX_WITH_WINDOW
  vx::WindowOptions options;
  options.passesPerSecond = pace;
  options.outDirectory = out.empty() ? fs::path(dir) : fs::path(out);
  std::string problem;
  auto window = vx::openWindowBackend(options, problem);
  if (!window) {
    std::cerr << "voranex: " << problem << "\n";
    return 1;
  }
  return runGame(*window, files);
#else
  std::cerr << "voranex: this build has no window; run it with --headless --script FILE\n";
  return 1;
#endif
}
