/*
 * Flies the game from script text, then either keeps it alive for the caller or reports only how
 * many passes it flew. Each run has a temporary directory that takes the backend's output, is
 * given to the file locator and is removed afterwards. When the game is kept, the run is expected
 * to leave through a RunEnded exception, and its exit status separates a finished script from a
 * failed one.
 */
#include "tests/support/flown_game.h"

#include <stdexcept>
#include <variant>

#include <unistd.h>

#include "app/run_game.h"
#include "backends/headless/headless_backend.h"
#include "game/game.h"
#include "platform/platform.h"
#include "shell/program.h"

namespace vx::test {

namespace fs = std::filesystem;

namespace {

// The headless machine, counting pass ends; once stopped, its yields do nothing.
class CountingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void yield(const YieldEvent& event) override {
    if (stopped) return;
    // Counted before the base call, so a pass end still counts if that call ends the run by
    // throwing.
    if (event.kind == YieldKind::PassEnd) ++passes;
    HeadlessBackend::yield(event);
  }
  bool stopped = false;
  std::int64_t passes = 0;
};

HeadlessOptions optionsFor(const std::string& script, const fs::path& directory) {
  auto parsed = parseScript(script);
  if (const auto* error = std::get_if<ScriptError>(&parsed))
    throw std::runtime_error("script line " + std::to_string(error->lineNumber) + ": " + error->message);
  HeadlessOptions options;
  options.script = std::get<std::vector<ScriptCommand>>(std::move(parsed));
  options.outDirectory = directory;
  options.maxPasses = 10000000;
  options.maxYields = 100000000;
  return options;
}

fs::path freshDirectory() {
  static int counter = 0;
  // The process id separates test processes running side by side, the counter separates runs
  // within one; the removal below clears leftovers from an earlier process with the same id.
  const fs::path directory =
      fs::temp_directory_path() / ("voranex-flown-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

}  // namespace

fs::path buildDataDirectory() { return fs::path(VORANEX_BUILD_DATA_DIR); }

struct FlownGame::Run {
  explicit Run(const std::string& script)
      : directory(freshDirectory()), backend(optionsFor(script, directory)),
        platform(backend, FileLocator(directory, buildDataDirectory())), game(platform) {}
  ~Run() { fs::remove_all(directory); }
  // Order matters: the backend is built from the directory, the platform on the backend and the
  // game on the platform.
  fs::path directory;
  CountingBackend backend;
  Platform platform;
  Game game;
};

FlownGame::FlownGame(const std::string& script) : run_(std::make_unique<Run>(script)) {
  // A script that ended on a key would end the run as the key is read, before the key acts.
  const auto parsed = parseScript(script);
  // The Run already parsed this text and would have thrown on an error, so the commands are there.
  const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
  if (commands.empty() || commands.back().kind != CommandKind::Pass)
    throw std::runtime_error("the script must end with a pass");
  try {
    run_->backend.programStarting();
    runProgram(run_->game);
    throw std::runtime_error("the program ended before the script did");
  } catch (const RunEnded& ended) {
    if (ended.exitStatus != 0)
      throw std::runtime_error("the run ended with status " + std::to_string(ended.exitStatus));
  }
  if (run_->game.flight.onDeck != 0) throw std::runtime_error("the script ends on the deck, not in flight");
  // Later passes driven by the caller now yield without reaching the finished script.
  run_->backend.stopped = true;
}

FlownGame::~FlownGame() = default;

Game& FlownGame::game() { return run_->game; }

std::int64_t flyScript(const std::string& script) {
  const fs::path directory = freshDirectory();
  std::int64_t passes = -1;
  {
    // The inner block destroys the backend before its directory is removed.
    CountingBackend backend(optionsFor(script, directory));
    if (runGame(backend, FileLocator(directory, buildDataDirectory())) == 0) passes = backend.passes;
  }
  fs::remove_all(directory);
  return passes;
}

}  // namespace vx::test
