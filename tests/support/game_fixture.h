#pragma once
// The one game fixture of the tests: a fake backend, a platform finding its
// files in one folder (the current one unless the test names another) and a
// Game on them. The subsystems' fixtures build on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/game.h"
#include "machine/display_memory.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "tests/support/fake_backend.h"

namespace vx::test {

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(const std::filesystem::path& folder = ".") : platform{backend, FileLocator(folder, std::nullopt)} {}

  DisplayMemory& memory() { return platform.displayMemory(); }
  int pixel(int x, int y) const { return platform.readPixel(x, y); }

  FakeBackend backend;
  Platform platform;
  Game game{platform};
};

}  // namespace vx::test
