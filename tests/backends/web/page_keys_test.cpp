#include "backends/web/page_keys.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using C = PageCommand;

struct KeyCase {
  const char* code;
  const char* key;
  bool ctrl, alt, repeat, periodKeyboard;
  PageKeyAction action;
};

TEST(PageKeys, FullTable) {
  const KeyCase cases[] = {
      // Characters as the layout types them; the key's place does not matter.
      {"KeyA", "a", false, false, false, false, {C::TypeKey, 'a'}},
      {"KeyA", "A", false, false, false, false, {C::TypeKey, 'A'}},
      {"KeyQ", "a", false, false, false, false, {C::TypeKey, 'a'}},   // an AZERTY layout
      {"Digit5", "5", false, false, true, false, {C::TypeKey, '5'}},  // typing repeats
      {"Space", " ", false, false, false, false, {C::TypeKey, ' '}},
      {"KeyE", "\xC3\xA9", false, false, false, false, {C::None, 0}},  // no such character on the period keyboard
      {"KeyC", "c", true, false, false, false, {C::None, 0}},          // Ctrl+C is the browser's
      {"KeyF", "f", false, true, false, false, {C::None, 0}},
      {"KeyQ", "@", true, true, false, false, {C::TypeKey, '@'}},  // AltGr as Ctrl+Alt still types
      // The keys that type control characters.
      {"Enter", "Enter", false, false, false, false, {C::TypeKey, '\r'}},
      {"NumpadEnter", "Enter", false, false, false, false, {C::TypeKey, '\r'}},
      {"Backspace", "Backspace", false, false, false, false, {C::TypeKey, '\b'}},
      {"Escape", "Escape", false, false, false, false, {C::TypeKey, '\x1B'}},
      {"Tab", "Tab", false, false, false, false, {C::TypeKey, '\t'}},
      {"Tab", "Tab", false, true, false, false, {C::None, 0}},
      // The stick: by the key's code, whatever NUM LOCK makes it type.
      {"ArrowUp", "ArrowUp", false, false, false, false, {C::TypeKey, '8'}},
      {"ArrowDown", "ArrowDown", false, false, false, false, {C::TypeKey, '2'}},
      {"ArrowLeft", "ArrowLeft", false, false, true, false, {C::TypeKey, '4'}},
      {"ArrowRight", "ArrowRight", false, false, false, false, {C::TypeKey, '6'}},
      {"PageUp", "PageUp", false, false, false, false, {C::TypeKey, '9'}},
      {"PageDown", "PageDown", false, false, false, false, {C::TypeKey, '3'}},
      {"Numpad8", "8", false, false, false, false, {C::TypeKey, '8'}},
      {"Numpad8", "ArrowUp", false, false, false, false, {C::TypeKey, '8'}},
      {"Numpad3", "PageDown", false, false, false, false, {C::TypeKey, '3'}},
      {"Numpad7", "7", false, false, false, false, {C::TypeKey, '7'}},  // NUM LOCK on
      {"Numpad7", "Home", false, false, false, false, {C::None, 0}},    // NUM LOCK off
      // The period keyboard: no stick keys; the keypad by NUM LOCK alone.
      {"ArrowUp", "ArrowUp", false, false, false, true, {C::None, 0}},
      {"PageUp", "PageUp", false, false, false, true, {C::None, 0}},
      {"Numpad8", "ArrowUp", false, false, false, true, {C::None, 0}},
      {"Numpad8", "8", false, false, false, true, {C::TypeKey, '8'}},
      // The page's own keys act once while held; the browser keeps the others.
      {"F11", "F11", false, false, false, false, {C::ToggleFullscreen, 0}},
      {"Enter", "Enter", false, true, false, false, {C::ToggleFullscreen, 0}},
      {"F11", "F11", false, false, true, false, {C::Ignored, 0}},
      {"Pause", "Pause", false, false, false, false, {C::Pause, 0}},
      {"F10", "F10", false, false, false, false, {C::Pause, 0}},
      {"F7", "F7", false, false, false, false, {C::VolumeDown, 0}},
      {"F8", "F8", false, false, false, false, {C::VolumeUp, 0}},
      {"F9", "F9", false, false, false, false, {C::ToggleMute, 0}},
      {"F9", "F9", false, false, true, false, {C::Ignored, 0}},
      {"F5", "F5", false, false, false, false, {C::None, 0}},
      {"F12", "F12", false, false, false, false, {C::None, 0}},
      {"ShiftLeft", "Shift", false, false, false, false, {C::None, 0}},
  };
  for (const KeyCase& c : cases) {
    const PageKeyAction action =
        pageKeyAction({c.code, c.key, c.ctrl, c.alt, c.repeat}, PageKeyboard{c.periodKeyboard});
    EXPECT_EQ(action, c.action) << c.code << " / " << c.key << (c.ctrl ? " ctrl" : "") << (c.alt ? " alt" : "")
                                << (c.repeat ? " repeat" : "") << (c.periodKeyboard ? " period keyboard" : "");
  }
}

}  // namespace
}  // namespace vx
