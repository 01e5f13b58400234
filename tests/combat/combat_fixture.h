#pragma once
// Test fixture for combat: the cockpit fixture on the real cockpit picture
// (the lock lamp, the readout frames and the map window as the player sees
// them), with the two scope blocks made as the start-up makes them and every
// frame's picture kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/combat.h"
#include "game/panel.h"
#include "machine/picture_file.h"
#include "platform/files.h"
#include "tests/support/cockpit_fixture.h"
#include "video/direct_video.h"

namespace vx::test {

class CombatTest : public CockpitTest {
 protected:
  CombatTest() {
    const auto picture = std::filesystem::path(VORANEX_BUILD_DATA_DIR) / "COCKPIT.";
    std::string problem;
    const auto bytes = readWholeFile(picture, &problem);
    if (!bytes) {
      ADD_FAILURE() << picture << " " << problem;
    } else if (const auto fault = decodePicture(*bytes, platform.displayMemory())) {
      ADD_FAILURE() << picture << " " << *fault;
    }
    game.flight.skillLevel = 5;
    platform.grabBlock(panel::kMapWindow.left, panel::kMapWindow.top, panel::kMapWindow.right, panel::kMapWindow.bottom,
                       game.blocks.wholeMapBlock);
    game.blocks.scopeMarkerBlock = {2, 2, {2, 2, 2, 2}};
    game.blocks.scopeUnderMarkerBlock = {2, 2, {1, 1, 1, 0}};
    backend.onYield = [this](const YieldEvent& event) {
      if (event.kind == YieldKind::Frame) {
        frames.push_back({event.frameMs, platform.displayMemory(), backend.tones.size(), backend.bursts.size()});
      }
    };
  }

  // A picture shown by a frame yield, with how much had been sounded by then.
  struct Frame {
    int durationMs = 0;
    DisplayMemory screen{};
    std::size_t tonesBefore = 0;
    std::size_t burstsBefore = 0;
  };
  std::vector<Frame> frames;

  // Combat mode on and the enemy in the sky.
  void enterCombatWithEnemy() {
    toggleCombatMode(game);
    game.flight.enemyHidden = 0;
  }

  DisplayMemory& memory() { return platform.displayMemory(); }
  static int pixelOf(const DisplayMemory& screen, int x, int y) { return pixelAt(screen, x, y); }
  void setLockLampDark() {
    platform.floodFill(panel::kLockLamp.x, panel::kLockLamp.y, panel::kLampDark, panel::kLampBorder);
  }
  // A blank graphics screen instead of the cockpit.
  void blankScreen() { platform.fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0); }
};

}  // namespace vx::test
