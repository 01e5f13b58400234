#pragma once
// The keys as the period keyboard gave them to the program, and the keys the
// program never reads, which serve the window instead.
//
// Printable characters come from text input, so the keyboard layout and NUM
// LOCK decide them: with NUM LOCK on the keypad types its digits, with it off
// the keypad, like the arrow keys, types nothing. ENTER, Backspace, Escape and
// Tab come from the key itself. With Ctrl or the left Alt held nothing is typed
// (Alt+letter gave the program no character); AltGr still types.

#include <string>
#include <string_view>

#include <SDL_keyboard.h>

namespace vx {

enum class WindowCommand {
  None,
  TypeKey,
  ToggleFullscreen,
  PaceSlower,
  PaceFaster,
  Screenshot,
  EndRun,
  VolumeDown,
  VolumeUp,
  ToggleMute,
};

struct KeyAction {
  WindowCommand command = WindowCommand::None;
  char key = 0;  // TypeKey only
  bool operator==(const KeyAction&) const = default;
};

// What a key press does. `repeat` is the keyboard's auto-repeat: it types
// again but runs no window command again.
KeyAction keyPressAction(SDL_Keycode key, Uint16 modifiers, bool repeat);

// The characters a text-input event types: printable ASCII only, nothing while
// the modifiers say the keys are not for typing.
std::string typedCharacters(std::string_view utf8, Uint16 modifiers);

}  // namespace vx
