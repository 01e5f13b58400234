#pragma once
// The page: the game in a browser tab, built with emscripten. The picture at
// 4:3, sharp, filling the page; the keys of the period keyboard from the
// browser's key events (page_keys.h); the speaker through the browser's
// audio (page_speaker.h); the pilot record and the settings in the browser's
// storage; the pass ends paced as in the window.
//
// The game stays sequential: at every yield the backend gives control back
// to the browser (Asyncify unwinds the game's stack into memory and winds it
// back when the wait is over), so the page paints, the keys arrive and the
// sound is rendered while the game waits.

#include <filesystem>
#include <memory>

#include "backends/common/settings_declaration.h"
#include "backends/web/page_keys.h"
#include "platform/backend.h"

namespace vx {

struct PageOptions {
  // Pass ends a second; 0 runs as fast as the machine goes (?pace=N).
  int passesPerSecond = declaredDefault(SettingName::Pace);
  // The virtual clock and the test's orders (?stepped, stepped_run.h).
  bool stepped = false;
  PageKeyboard keyboard;
  // The folder in the browser's storage: the pilot record and the settings.
  std::filesystem::path storage = "/browser-storage";
};

// The page's options from its address.
PageOptions pageOptionsFromAddress();

std::unique_ptr<Backend> openPageBackend(const PageOptions& options);

// The program has ended by itself: the page says so.
void showProgramEnded(int exitStatus);

}  // namespace vx
