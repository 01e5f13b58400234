// The recording reader and its replay: any bytes are read as a recording or
// refused in one printable line; a recording that is read replays headless,
// unseen, to its end, a divergence or its yield budget, and nothing else.
#include <string>
#include <string_view>
#include <variant>

#include "backends/headless/recording.h"
#include "backends/headless/tape_backend.h"
#include "game/game.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

namespace {
bool oneShortLine(const std::string& text) {
  if (text.empty() || text.size() > 300) return false;
  for (const char c : text)
    if (c < 0x20 || c >= 0x7F) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto read = readRecording(std::string(reinterpret_cast<const char*>(data), size));
  if (const auto* wrong = std::get_if<std::string>(&read)) {
    VX_FUZZ_CHECK(oneShortLine(*wrong));
    return 0;
  }
  Recording recording = std::get<Recording>(std::move(read));
  TapeOptions options;
  options.feed = std::move(recording.body);
  options.goLiveAtFeedEnd = false;
  options.name = "fuzz";
  options.maxYields = 20000;
  TapeBackend backend(std::move(options));
  // No pilot record: the folder has none, and nothing is written but it.
  static const std::string folder = "/dev/shm";
  Platform platform(backend, FileLocator(folder + "/voranex-fuzz-recording-none", defaultDataDirectory("", "")));
  Game game(platform);
  try {
    backend.programStarting();
    runProgram(game);
    backend.programFinished();
  } catch (const RunEnded& ended) {
    VX_FUZZ_CHECK(ended.exitStatus >= 0 && ended.exitStatus <= 3);
  }
  return 0;
}
