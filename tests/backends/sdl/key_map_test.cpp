/*
 * Checks, without opening a window, how SDL input becomes characters for the game or commands for
 * the window. Input takes two paths: key presses go through keyPressAction, text through
 * typedCharacters. A plain letter gives no action as a key press because it arrives as text, and
 * taking it from both would type it twice. The tables list one input a row with the result
 * expected, and the last test checks the help lines that tell the player about the window's keys.
 */
#include "backends/sdl/key_map.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct PressCase {
  SDL_Keycode key;
  Uint16 modifiers;
  bool repeat;
  KeyAction action;
  // Last and defaulted, so that only the rows for the period keyboard need to name it.
  bool periodKeyboard = false;
};

TEST(KeyPressAction, GivesThePeriodKeysAndTheWindowCommands) {
  using C = WindowCommand;
  // An empty action means the press does nothing by itself. Repeats separate two groups: typed
  // keys such as Enter, Backspace and the arrows act again while held, but switches such as
  // fullscreen, mute and pause must not, or holding the key would flip them back and forth. Ctrl+C
  // ends the run on a repeat as well.
  const PressCase cases[] = {
      {SDLK_RETURN, KMOD_NONE, false, {C::TypeKey, '\r'}},
      {SDLK_KP_ENTER, KMOD_NUM, false, {C::TypeKey, '\r'}},
      {SDLK_RETURN, KMOD_NONE, true, {C::TypeKey, '\r'}},  // ENTER repeats
      {SDLK_BACKSPACE, KMOD_NONE, true, {C::TypeKey, '\b'}},
      {SDLK_ESCAPE, KMOD_NONE, false, {C::TypeKey, '\x1B'}},
      {SDLK_TAB, KMOD_NONE, false, {C::TypeKey, '\t'}},
      {SDLK_TAB, KMOD_LALT, false, {}},
      {SDLK_RETURN, KMOD_LALT, false, {C::ToggleFullscreen, 0}},
      {SDLK_KP_ENTER, KMOD_RALT, false, {C::ToggleFullscreen, 0}},
      {SDLK_RETURN, KMOD_LALT, true, {}},  // a held Alt+Enter toggles once
      {SDLK_F11, KMOD_NONE, false, {C::ToggleFullscreen, 0}},
      {SDLK_F11, KMOD_NONE, true, {}},
      {SDLK_F5, KMOD_NONE, false, {C::PaceSlower, 0}},
      {SDLK_F6, KMOD_NONE, false, {C::PaceFaster, 0}},
      {SDLK_F12, KMOD_NONE, false, {C::Screenshot, 0}},
      {SDLK_F7, KMOD_NONE, false, {C::VolumeDown, 0}},
      {SDLK_F8, KMOD_NONE, false, {C::VolumeUp, 0}},
      {SDLK_F9, KMOD_NONE, false, {C::ToggleMute, 0}},
      {SDLK_F9, KMOD_NONE, true, {}},  // a held F9 mutes once
      {SDLK_c, KMOD_LCTRL, false, {C::EndRun, 0}},
      {SDLK_c, KMOD_RCTRL, true, {C::EndRun, 0}},
      {SDLK_PAUSE, KMOD_NONE, false, {C::Pause, 0}},
      {SDLK_F10, KMOD_NONE, false, {C::Pause, 0}},
      {SDLK_F10, KMOD_NONE, true, {}},  // a held pause key pauses once
      {SDLK_c, KMOD_NONE, false, {}},   // the letter itself comes as text
      {SDLK_F1, KMOD_NONE, false, {}},
      {SDLK_HOME, KMOD_NONE, false, {}},
      // The stick and throttle keys without NUM LOCK, held too.
      {SDLK_UP, KMOD_NONE, false, {C::TypeKey, '8'}},
      {SDLK_DOWN, KMOD_NUM, false, {C::TypeKey, '2'}},
      {SDLK_LEFT, KMOD_NONE, true, {C::TypeKey, '4'}},
      {SDLK_RIGHT, KMOD_NONE, false, {C::TypeKey, '6'}},
      {SDLK_PAGEUP, KMOD_NONE, false, {C::TypeKey, '9'}},
      {SDLK_PAGEDOWN, KMOD_NONE, false, {C::TypeKey, '3'}},
      {SDLK_KP_8, KMOD_NONE, false, {C::TypeKey, '8'}},
      {SDLK_KP_2, KMOD_NONE, true, {C::TypeKey, '2'}},
      {SDLK_KP_4, KMOD_NONE, false, {C::TypeKey, '4'}},
      {SDLK_KP_6, KMOD_NONE, false, {C::TypeKey, '6'}},
      {SDLK_KP_9, KMOD_NONE, false, {C::TypeKey, '9'}},
      {SDLK_KP_3, KMOD_NONE, false, {C::TypeKey, '3'}},
      {SDLK_KP_3, KMOD_NUM, false, {C::TypeKey, '3'}},  // NUM LOCK's text is dropped by the window
      // The period keyboard: nothing from them.
      {SDLK_UP, KMOD_NONE, false, {}, true},
      {SDLK_PAGEDOWN, KMOD_NONE, false, {}, true},
      {SDLK_KP_8, KMOD_NONE, false, {}, true},
      {SDLK_KP_8, KMOD_NUM, false, {}, true},  // the digit comes as text

      {SDLK_RETURN, KMOD_NONE, false, {C::TypeKey, '\r'}, true},
      {SDLK_F10, KMOD_NONE, false, {C::Pause, 0}, true},
  };
  for (const auto& c : cases) {
    // Many rows share a key, so the trace adds the repeat and keyboard state to tell which one
    // failed.
    SCOPED_TRACE(SDL_GetKeyName(c.key) + std::string(c.repeat ? " repeated" : "") +
                 (c.periodKeyboard ? " on the period keyboard" : ""));
    EXPECT_EQ(keyPressAction(c.key, c.modifiers, c.repeat, KeyboardSettings{c.periodKeyboard}), c.action);
  }
}

struct TextCase {
  const char* text;
  Uint16 modifiers;
  const char* typed;
};

TEST(TypedCharacters, ArePrintableAsciiAndNothingUnderCtrlOrLeftAlt) {
  // The last character kept is ~ (0x7E); DEL, one higher, is dropped. Left Alt or Ctrl alone
  // suppresses the text, but right Alt lets it through even with Ctrl held, or players whose
  // layout needs AltGr for @ could not type it. Characters outside ASCII are left out one by one:
  // the two bytes between x and y vanish and "xy" remains.
  const TextCase cases[] = {
      {"8", KMOD_NUM, "8"},
      {"a", KMOD_NONE, "a"},
      {"A", KMOD_LSHIFT, "A"},
      {"~", KMOD_NONE, "~"},
      {"b", KMOD_LALT, ""},
      {"c", KMOD_LCTRL, ""},
      {"@", KMOD_RALT, "@"},               // AltGr on many layouts
      {"@", KMOD_LCTRL | KMOD_RALT, "@"},  // and Ctrl+Alt standing in for it
      {"@", KMOD_MODE, "@"},
      {"\xC3\xA9", KMOD_NONE, ""},  // no such character on the period keyboard
      {"x\xC3\xA9y", KMOD_NONE, "xy"},
      {"\x7F", KMOD_NONE, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(typedCharacters(c.text, c.modifiers), c.typed);
  }
}

TEST(WindowKeyHelp, NamesEveryCommandWithItsKeys) {
  const auto help = windowKeyHelp();
  // Matches the start of the action text, so the wording after it may change freely; the first
  // matching line wins. A missing action gives "(none)", which then shows up in the failed
  // comparison.
  auto keysFor = [&](std::string_view action) {
    for (const auto& line : help)
      if (line.action.starts_with(action)) return line.keys;
    return std::string("(none)");
  };
  EXPECT_EQ(keysFor("fullscreen"), "Alt+Enter or F11");
  EXPECT_EQ(keysFor("pause"), "Pause or F10");
  EXPECT_EQ(keysFor("screenshot"), "F12");
  EXPECT_EQ(keysFor("end the program"), "Ctrl+C");
  // Also covers the help lines not looked up by name above: a command listed without a key would
  // tell the player nothing.
  for (const auto& line : help) EXPECT_FALSE(line.keys.empty()) << line.action;
}

}  // namespace
}  // namespace vx
