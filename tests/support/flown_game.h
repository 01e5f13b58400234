#pragma once
// The whole program run headless from a script in-process, the way
// `voranex --headless` runs it (the real start-up, the cockpit picture, the
// gauge faces grabbed, the launch), for figures of what the game does:
//  - FlownGame stops when the script is done and keeps the game as it stood
//    at that pass end, so that its passes can be timed one by one;
//  - flyScript runs a script to its end and counts the passes flown.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vx {
struct Game;
}

namespace vx::test {

class FlownGame {
 public:
  // Runs `script` (whose last command must be a pass, in flight); throws
  // std::runtime_error when the run ends any other way.
  explicit FlownGame(const std::string& script);
  ~FlownGame();
  FlownGame(const FlownGame&) = delete;
  FlownGame& operator=(const FlownGame&) = delete;

  Game& game();

 private:
  struct Run;
  std::unique_ptr<Run> run_;
};

// Runs a whole script from a fresh folder; the passes of the run (pass ends),
// or -1 when the script cannot be parsed or the run ends with a fault.
std::int64_t flyScript(const std::string& script);

// The build's data folder.
std::filesystem::path buildDataDirectory();

}  // namespace vx::test
