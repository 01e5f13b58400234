// The pilot record reader and updater: whatever PLAYER.DAT holds, the start-up
// reads it (asking the name where it must), the debriefing adds the kills and
// writes it, and the file then holds exactly the pilot in memory, whole.
//
// The input: its first byte is the flight's kills, the rest the record file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "game/game.h"
#include "machine/number_text.h"
#include "platform/files.h"
#include "shell/pilot_record.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;
namespace fs = std::filesystem;

namespace {

// The folder of the record, removed when the fuzzer ends. Memory-backed where
// there is such a folder: the record is flushed to the disk at every write.
struct RecordFolder {
  RecordFolder() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = base / ("voranex-fuzz-record-" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~RecordFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

const fs::path& folder() {
  static const RecordFolder dir;
  return dir.path;
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto kills = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]));
  const std::string_view stored(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fs::path record = folder() / kPilotRecordFile;
  std::ofstream(record, std::ios::binary | std::ios::trunc)
      .write(stored.data(), static_cast<std::streamsize>(stored.size()));

  fuzz::TypingBackend backend("Fuzz Pilot\r");
  Platform platform(backend, FileLocator(folder(), std::nullopt));
  platform.setGraphicsMode();
  Game game(platform);
  game.resetForFlight();
  try {
    readPilotRecord(game);
  } catch (const RunEnded&) {
    fuzz::fail("the name was asked more than once");
  }
  const std::string afterRead = slurp(record);
  if (backend.problems > 0) {
    // Only a file larger than any record whose first part ends inside its
    // four lines is told: it is left as it is, and the pilot flies from memory.
    VX_FUZZ_CHECK(backend.problems == 1 && stored.size() > kReadLimit && afterRead == stored);
    game.weapons.killCount = kills;
    std::string problem;
    updatePilotRecord(game, &problem);
    VX_FUZZ_CHECK(!writePilotRecord(game));
    VX_FUZZ_CHECK(slurp(record) == stored);
    return 0;
  }
  // Read as it stood, or replaced by a new pilot's record.
  VX_FUZZ_CHECK(afterRead == stored || afterRead == " 1 \r\nFuzz Pilot\r\nAIRMAN\r\n0\r\n");

  game.weapons.killCount = kills;
  std::string problem;
  const bool promoted = updatePilotRecord(game, &problem);
  VX_FUZZ_CHECK(!promoted || game.shell.pilotRank == kCaptain);
  VX_FUZZ_CHECK(!writePilotRecord(game));

  TextReader back = TextReader::open(FileLocator(folder(), std::nullopt), kPilotRecordFile, FileSearch::DirectoryOnly);
  VX_FUZZ_CHECK(back.isOpen());
  VX_FUZZ_CHECK(back.readLine() == std::optional<std::string>(" 1 "));
  VX_FUZZ_CHECK(back.readLine() == std::optional<std::string>(game.shell.pilotName));
  VX_FUZZ_CHECK(back.readLine() == std::optional<std::string>(game.shell.pilotRank));
  const auto killLine = back.readLine();
  VX_FUZZ_CHECK(killLine && toInt16(leadingNumber(*killLine)) == game.shell.killRecord);
  VX_FUZZ_CHECK(!back.readLine());
  return 0;
}
