#pragma once
// Runs the whole program in-process from a script, in a directory of its own,
// the way `voranex --headless` does, and reads back what it wrote.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vx::test {

class ScriptedRun {
 public:
  ScriptedRun();
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // The exit status of the run.
  int run(const std::string& script, const std::string& clock = "12:00:00");
  // The runs from now on render their sound into `sound.wav`, as --wav does;
  // flat (--speaker-filter off) unless asked, so the tones' edges stand as
  // the timer made them.
  void recordSound(bool speakerFilter = false) {
    recordSound_ = true;
    speakerFilter_ = speakerFilter;
  }

  nlohmann::json dump(const std::string& name) const;
  std::string file(const std::string& name) const;                // a file of the directory, or ""
  std::vector<std::string> lines(const std::string& name) const;  // CR LF or LF lines
  std::vector<std::string> shotText(const std::string& name) const;
  void writeFile(const std::string& name, const std::string& bytes) const;
  bool exists(const std::string& name) const;
  const std::filesystem::path& directory() const { return dir_; }

 private:
  std::filesystem::path dir_;
  bool recordSound_ = false;
  bool speakerFilter_ = false;
};

// The start of every flight up to the wait on the deck, for a pilot whose
// record exists: ENTER at the start question, then skill and sound.
std::string startFlight(const std::string& skill = "5", const std::string& sound = "n");
// The same for a first run, which asks the name.
std::string startFirstFlight(const std::string& name, const std::string& skill = "5");
// Opens the throttle for a good launch and launches.
std::string launch();

}  // namespace vx::test
