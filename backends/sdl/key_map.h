#pragma once
// The keys as the period keyboard gave them to the program, and the keys the
// program never reads, which serve the window instead.
//
// Printable characters come from text input, so the keyboard layout and NUM
// LOCK decide them: with NUM LOCK on the keypad types its digits. ENTER,
// Backspace, Escape and Tab come from the key itself. With Ctrl or the left
// Alt held nothing is typed (Alt+letter gave the program no character); AltGr
// still types.
//
// The period keyboard gave nothing for the arrow keys, nor for the keypad
// with NUM LOCK off; the game's own instructions call the arrow keys the
// control stick, so by default they, Page Up / Page Down and the keypad keys
// type the digit printed on their keypad key, whatever NUM LOCK says. With
// NUM LOCK on the keypad's digit then comes once more as text, which the
// window drops (keypadDigitKey). The period keyboard setting gives nothing
// for them but the text, exactly as it was.
//
// Every key is one line of the table in key_map.cpp; the help text lists the
// window's keys from it.

#include <string>
#include <string_view>

#include <SDL_keyboard.h>

#include "backends/sdl/window_keys.h"

namespace vx {

enum class WindowCommand {
  None,
  TypeKey,
  ToggleFullscreen,
  PaceSlower,
  PaceFaster,
  Screenshot,
  Pause,
  EndRun,
  VolumeDown,
  VolumeUp,
  ToggleMute,
  GoBack,  // while flying, the flight back ten seconds; elsewhere it types its key
};

struct KeyAction {
  WindowCommand command = WindowCommand::None;
  char key = 0;  // TypeKey only
  bool operator==(const KeyAction&) const = default;
};

// What a key press does. `repeat` is the keyboard's auto-repeat: it types
// again but runs no window command again.
KeyAction keyPressAction(SDL_Keycode key, Uint16 modifiers, bool repeat, const KeyboardSettings& settings = {});

// A keypad key whose digit the key press types by default, and which NUM
// LOCK may make type again as text.
bool keypadDigitKey(SDL_Keycode key);

// The characters a text-input event types: printable ASCII only, nothing while
// the modifiers say the keys are not for typing.
std::string typedCharacters(std::string_view utf8, Uint16 modifiers);

}  // namespace vx
