// The soak: the whole program, headless, driven by seeded random keys and
// answers for a given number of main-loop passes, flight after flight and run
// after run, with invariants checked at every pass:
//  - every index into a needle table lies inside its table;
//  - the bytes of display memory that hold no pixels are never written;
//  - the pilot record on disk is always whole (the no-pilot line, or four
//    lines of a pilot), its kills never fall, its rank never falls, and no
//    temporary of a write is ever left beside it.
// It only presses keys: keys and modes that land later are exercised as soon
// as the game answers them. Any key of the keyboard can come, the game's own
// keys (8 2 4 6 9 3 L G M N C S Z X space Q, ENTER) most often.
//
//   voranex_soak [--seed N] [--passes N] [--dir DIR]
// The same seed gives the same run. A broken invariant prints the seed and the
// pass and ends with status 1.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/game.h"
#include "machine/display_memory.h"
#include "machine/number_text.h"
#include "machine/speaker_port.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "shell/program.h"

namespace vx::soak {
namespace {

namespace fs = std::filesystem;

struct Figures {
  std::int64_t passes = 0;
  std::int64_t flights = 0;
  std::int64_t programRuns = 0;
  std::int64_t keys = 0;
  std::int64_t answers = 0;
  std::int64_t combatPasses = 0;
  std::int64_t landings = 0;
  std::int64_t kills = 0;
  std::int64_t recordChecks = 0;
  std::map<int, std::int64_t> crashes;  // by reason
};

// Needle-table indices of the flight state, by name, and the rows of their
// tables. A field named "...Index" that is not listed is reported at the end.
const std::map<std::string, std::int64_t, std::less<>> kTableIndices = {
    {"rpmIndex", 24},     {"fuelIndex", 24},     {"vsiIndex", 35},
    {"headingIndex", 68}, {"altFineIndex", 102}, {"altCoarseIndex", 101},
};

class FieldCollector : public FieldSink {
 public:
  void integer(std::string_view name, std::int64_t value) override { integers[std::string(name)] = value; }
  void real(std::string_view, float) override {}
  void text(std::string_view, std::string_view) override {}
  std::int64_t get(const std::string& name) const {
    const auto it = integers.find(name);
    return it == integers.end() ? 0 : it->second;
  }
  std::map<std::string, std::int64_t> integers;
};

// The speaker of the soak: nothing is heard; the writes are counted.
class CountingSpeaker : public SpeakerPort {
 public:
  explicit CountingSpeaker(const std::int64_t& clockMs) : clockMs_(clockMs) {}
  std::int64_t nowTicks() const override { return clockMs_ * kTimerHz / 1000; }
  void write(const SpeakerEvent&) override { ++writes; }
  std::int64_t writes = 0;

 private:
  const std::int64_t& clockMs_;
};

class SoakBackend : public Backend {
 public:
  SoakBackend(std::uint64_t seed, std::int64_t passLimit, fs::path dir)
      : seed_(seed), random_(seed), passLimit_(passLimit), dir_(std::move(dir)) {}

  void attach(Platform& platform) override { platform_ = &platform; }
  void watch(const Game* game) { game_ = game; }
  void programEnded() { ++figures_.programRuns; }
  const Figures& figures() const { return figures_; }
  std::int64_t speakerWrites() const { return speaker_.writes; }
  const std::set<std::string>& uncheckedIndices() const { return unchecked_; }

  void yield(const YieldEvent& event) override {
    clockMs_ += event.kind == YieldKind::PassEnd ? 100 : event.kind == YieldKind::Frame ? event.frameMs : 10;
    switch (event.kind) {
      case YieldKind::PassEnd:
        ++figures_.passes;
        checkPass();
        if (figures_.passes >= passLimit_) throw RunEnded{0};
        // A minute gone now and then: the fuel burns, the clock turns.
        if (chance(leaning_ == kLongFlight ? 0.03 : 0.001)) clockMs_ += 60'000;
        if (chance(0.7)) typeFlightKeys();
        break;
      case YieldKind::DeckPoll:
        if (chance(0.5)) typeDeckKey();
        break;
      case YieldKind::LineWait:
        checkRecord();
        if (event.linePrompt) noteFlightEnd();
        if (event.linePrompt || chance(0.01)) typeAnswer();
        break;
      case YieldKind::WaitTurn:
      case YieldKind::Frame:
        if (chance(0.02)) type(anyKey());
        break;
    }
  }
  std::int64_t timeOfDayMs() const override { return clockMs_; }
  void flightBegun() override {
    ++figures_.flights;
    flightCounted_ = false;
    gapsTaken_ = false;
    wasOnDeck_ = true;
    leaning_ = std::uniform_int_distribution<std::size_t>(0, kLongFlight)(random_);
    deckThrottle_ = 0;
    deckTarget_ = chance(0.1) ? std::uniform_int_distribution<int>(0, 60)(random_)
                              : std::uniform_int_distribution<int>(42, 48)(random_);
  }
  void printerLine(std::string_view) override {}
  SpeakerPort& speakerPort() override { return speaker_; }
  void reportProblem(std::string_view message) override { fail("a problem was reported: " + std::string(message)); }

  [[noreturn]] void fail(const std::string& what) const {
    std::cerr << "voranex_soak: seed " << seed_ << ", pass " << figures_.passes << ", flight " << figures_.flights
              << ": " << what << "\n";
    std::exit(1);
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  }
  char anyKey() { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random_)); }
  void type(char key) {
    platform_->keyBuffer().type(key);
    ++figures_.keys;
  }

  // How a flight is flown: any key alike, or with a leaning (throttle back
  // and dive, for the ground; throttle back and level, for a landing).
  struct Leaning {
    double share;  // of the keys that follow the leaning
    std::vector<char> keys;
  };
  void typeFlightKeys() {
    static const std::vector<char> kKeys = {'8', '2', '4', '6', '9', '3', 'L', 'G', 'M', 'N', 'C', 'S',
                                            'Z', 'X', ' ', 'l', 'g', 'm', 'n', 'c', 's', 'z', 'x', '\r'};
    static const Leaning kLeanings[] = {
        {0.0, {}},
        {0.6, {'3', '3', '3', '8', '8', '8', '8', '2'}},
        {0.6, {'3', '3', '3', '3', '8', '2', '2', '4', '6', 'G'}},
        {0.5, {' ', ' ', 'C', 'S', 'Z', 'X', '4', '6', '8', '2'}},
        {0.7, {'3', '3', '2', '8', '4', '6'}},  // a long flight, the minutes flying (the tanks run dry)
    };
    const Leaning& leaning = kLeanings[leaning_];
    // Now and then several at once: the pass takes one and drops the rest.
    const int count = chance(0.05) ? std::uniform_int_distribution<int>(2, 16)(random_) : 1;
    for (int i = 0; i < count; ++i) {
      if (leaning_ != kLongFlight && chance(0.002)) {
        type(chance(0.5) ? 'Q' : 'q');
      } else if (chance(0.05)) {
        type(anyKey());
      } else if (chance(leaning.share)) {
        type(pick(leaning.keys));
      } else {
        type(pick(kKeys));
      }
    }
  }

  // The throttle up to a count chosen for the flight, then the launch: most
  // launches have throttle enough, some too little (the splash), a few so
  // much that the engines overheat on the deck.
  void typeDeckKey() {
    if (chance(0.05)) return type(chance(0.5) ? '3' : anyKey());
    if (deckThrottle_ < deckTarget_) {
      ++deckThrottle_;
      return type('9');
    }
    type(chance(0.5) ? 'L' : 'l');
  }

  // An answer to whatever is asked: the skill question asks again until it
  // gets 1 to 9, "y" plays again, anything else at that question ends the run.
  void typeAnswer() {
    static const std::vector<std::string> kAnswers = {
        "1",          "2",        "3",   "4", "5",  "6",   "7",   "8",    "9",       "y",     "Y",
        "y",          "Y",        "y",   "n", "N",  "",    "P",   "I",    "p",       "i",     "Maverick",
        "  Ice Man ", "\"a, b\"", "a,b", "0", "10", "2.5", "yes", "\x1B", "x\b\b\b", "\"open"};
    ++figures_.answers;
    std::string answer =
        chance(0.05) ? std::string(std::uniform_int_distribution<std::size_t>(0, 13)(random_), ' ') : pick(kAnswers);
    if (chance(0.03))
      for (char& c : answer) c = anyKey();
    for (const char c : answer.substr(0, 14)) type(c);
    type('\r');
  }

  void noteFlightEnd() {
    if (game_ == nullptr || flightCounted_) return;
    const int reason = game_->flight.crashReason;
    if (reason != 0) {
      ++figures_.crashes[reason];
      flightCounted_ = true;
    }
  }

  void checkPass() {
    if (game_ == nullptr) return;
    FieldCollector fields;
    game_->describeState(fields);
    for (const auto& [name, value] : fields.integers) {
      if (name.size() < 5 || name.compare(name.size() - 5, 5, "Index") != 0) continue;
      const auto table = kTableIndices.find(name);
      if (table == kTableIndices.end()) {
        unchecked_.insert(name);
        continue;
      }
      if (value < 1 || value > table->second)
        fail(name + " = " + std::to_string(value) + ", outside its table of " + std::to_string(table->second) +
             " rows");
    }
    if (fields.get("combatMode") != 0) ++figures_.combatPasses;
    const bool onDeck = fields.get("onDeck") != 0;
    if (onDeck && !wasOnDeck_) ++figures_.landings;
    wasOnDeck_ = onDeck;
    figures_.kills = std::max<std::int64_t>(figures_.kills, 0);

    // The bytes without pixels: taken at the first pass of a flight (the
    // picture may bring its own), unchanged at every pass after.
    const DisplayMemory& memory = platform_->screen().memory();
    if (platform_->screen().mode() == ScreenMode::Graphics) {
      if (!gapsTaken_) {
        std::copy(memory.begin() + 8000, memory.begin() + 8192, gaps_.begin());
        std::copy(memory.begin() + 16192, memory.end(), gaps_.begin() + 192);
        gapsTaken_ = true;
      } else if (!std::equal(memory.begin() + 8000, memory.begin() + 8192, gaps_.begin()) ||
                 !std::equal(memory.begin() + 16192, memory.end(), gaps_.begin() + 192)) {
        fail("display memory was written outside its pixel rows");
      }
    }
    if (figures_.passes % 16 == 0) checkRecord();
  }

  void checkRecord() {
    ++figures_.recordChecks;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir_, error)) {
      const std::string name = entry.path().filename().string();
      // The lock that keeps the record to this run stands beside it while it lives.
      if (name != "PLAYER.DAT" && name != "PLAYER.DAT.lock") fail("a file was left beside the record: " + name);
    }
    const fs::path path = dir_ / "PLAYER.DAT";
    if (!fs::exists(path)) {
      if (recordSeen_) fail("the record is gone");
      return;
    }
    recordSeen_ = true;
    std::string problem;
    const auto bytes = readWholeFile(path, &problem);
    if (!bytes) fail("the record cannot be read: " + problem);
    if (*bytes == " 0 \r\n") return;  // the no-pilot record, before the name is given
    TextReader reader = TextReader::fromBytes(*bytes);
    const auto flag = reader.readLine(), name = reader.readLine(), rank = reader.readLine(), kills = reader.readLine();
    if (!kills || reader.readLine() || *flag != " 1 " || (*rank != "AIRMAN" && *rank != "CAPTAIN"))
      fail("the record is not whole: " + std::to_string(bytes->size()) + " bytes");
    const std::int64_t killRecord = toInt16(leadingNumber(*kills));
    if (*name == pilotName_) {
      if (killRecord < killRecord_) fail("the kills of the record fell");
      if (rankCaptain_ && *rank != "CAPTAIN") fail("the rank of the record fell");
    }
    pilotName_ = *name;
    killRecord_ = killRecord;
    rankCaptain_ = *rank == "CAPTAIN";
    figures_.kills = killRecord;
  }

  std::uint64_t seed_;
  std::mt19937_64 random_;
  std::int64_t passLimit_;
  fs::path dir_;
  Platform* platform_ = nullptr;
  const Game* game_ = nullptr;
  std::int64_t clockMs_ = 12LL * 3600 * 1000;
  CountingSpeaker speaker_{clockMs_};
  Figures figures_;
  std::set<std::string> unchecked_;
  static constexpr std::size_t kLongFlight = 4;
  std::size_t leaning_ = 0;
  int deckThrottle_ = 0;
  int deckTarget_ = 0;
  bool flightCounted_ = false;
  bool gapsTaken_ = false;
  bool wasOnDeck_ = true;
  std::array<std::uint8_t, 192 + 192> gaps_{};
  bool recordSeen_ = false;
  std::string pilotName_;
  std::int64_t killRecord_ = 0;
  bool rankCaptain_ = false;
};

int soak(std::uint64_t seed, std::int64_t passes, fs::path dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  SoakBackend backend(seed, passes, dir);
  bool limitReached = false;
  while (!limitReached) {
    Platform platform(backend, FileLocator(dir, fs::path(VORANEX_BUILD_DATA_DIR)));
    Game game(platform);
    backend.watch(&game);
    try {
      runProgram(game);
      backend.programEnded();
    } catch (const RunEnded&) {
      limitReached = true;
    }
    backend.watch(nullptr);
  }
  const Figures& f = backend.figures();
  std::cout << "soak seed " << seed << ": " << f.passes << " passes, " << f.flights << " flights, " << f.programRuns
            << " program runs ended by the player, " << f.keys << " keys, " << f.answers << " answers, "
            << f.combatPasses << " passes in combat mode, " << f.landings << " landings, kill record " << f.kills
            << ", " << f.recordChecks << " record checks, " << backend.speakerWrites()
            << " speaker writes\n  crashes by reason:";
  for (const auto& [reason, count] : f.crashes) std::cout << " " << reason << ": " << count;
  std::cout << "\n";
  if (!backend.uncheckedIndices().empty()) {
    std::cout << "  index fields without a known table (not checked):";
    for (const auto& name : backend.uncheckedIndices()) std::cout << " " << name;
    std::cout << "\n";
  }
  fs::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace vx::soak

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::int64_t passes = 20000;
  // Memory-backed where there is such a folder: every record write is flushed to the disk.
  const std::filesystem::path base =
      std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::filesystem::path dir = base / ("voranex-soak-" + std::to_string(::getpid()));
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (option == "--passes") {
      passes = std::strtoll(argv[i + 1], nullptr, 10);
    } else if (option == "--dir") {
      dir = argv[i + 1];
    } else {
      std::cerr << "usage: voranex_soak [--seed N] [--passes N] [--dir DIR]\n";
      return 2;
    }
  }
  return vx::soak::soak(seed, passes, dir);
}
