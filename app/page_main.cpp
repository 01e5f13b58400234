// The page's entry (built with emscripten): the game with the page's backend,
// the pilot record in the browser's storage, the data preloaded into /data.
#include <filesystem>

#include "app/run_game.h"
#include "backends/web/page_backend.h"

int main() {
  const vx::PageOptions options = vx::pageOptionsFromAddress();
  auto page = vx::openPageBackend(options);
  const int status = vx::runGame(*page, vx::FileLocator(options.storage, std::filesystem::path("/data")));
  vx::showProgramEnded(status);
  return status;
}
