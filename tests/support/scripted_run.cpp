/*
 * Runs the program from script text inside one temporary directory and reads the resulting files
 * back for checks. The directory lives as long as the object, so a later run starts with the files
 * that earlier runs or writeFile left there. The free functions build script fragments to be
 * joined in front of a test's own commands.
 */
#include "tests/support/scripted_run.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/run_game.h"
#include "backends/headless/headless_backend.h"

namespace vx::test {

namespace fs = std::filesystem;

ScriptedRun::ScriptedRun() {
  static int counter = 0;
  dir_ = fs::temp_directory_path() / ("voranex-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

ScriptedRun::~ScriptedRun() { fs::remove_all(dir_); }

int ScriptedRun::run(const std::string& script, const std::string& clock) {
  auto parsed = parseScript(script);
  // A script that fails to parse gives 2 before any backend exists.
  if (std::holds_alternative<ScriptError>(parsed)) return 2;
  HeadlessOptions options;
  options.script = std::get<std::vector<ScriptCommand>>(std::move(parsed));
  options.outDirectory = dir_;
  // The clock needs two digits a field, as HH:MM:SS. "01:02:03" gives 62 minutes, then 3723
  // seconds, then 3723000 ms.
  const int h = std::stoi(clock.substr(0, 2)), m = std::stoi(clock.substr(3, 2)), s = std::stoi(clock.substr(6, 2));
  options.startClockMs = ((h * 60LL + m) * 60 + s) * 1000;
  options.maxYields = 200000;
  if (recordSound_) options.wavFile = dir_ / "sound.wav";
  options.speakerFilter = speakerFilter_;
  HeadlessBackend backend(std::move(options));
  const int status = runGame(backend, FileLocator(dir_, fs::path(VORANEX_BUILD_DATA_DIR)));
  // A true result here replaces the run's own status with 1.
  if (backend.finishOutputs()) return 1;
  return status;
}

// A missing file reads as empty text, on which the JSON parser throws.
nlohmann::json ScriptedRun::dump(const std::string& name) const { return nlohmann::json::parse(file(name + ".json")); }

std::string ScriptedRun::file(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> ScriptedRun::lines(const std::string& name) const {
  std::vector<std::string> out;
  std::istringstream in(file(name));
  for (std::string line; std::getline(in, line);) {
    // The file is read as binary, so a CR survives until here: "a\r\nb\n" gives "a" and "b", with
    // no empty last line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> ScriptedRun::shotText(const std::string& name) const { return lines(name + ".txt"); }

void ScriptedRun::writeFile(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // following run.
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

bool ScriptedRun::exists(const std::string& name) const { return fs::exists(dir_ / name); }

std::string startFlight(const std::string& skill, const std::string& sound) {
  return "line\nline " + skill + "\nline " + sound + "\n";
}

std::string startFirstFlight(const std::string& name, const std::string& skill) {
  return "line\nline " + name + "\nline " + skill + "\nline n\n";
}

std::string launch() { return "key 9 41\nkey L\n"; }

}  // namespace vx::test
