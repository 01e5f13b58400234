#pragma once
// The keys of the page, from the browser's key events: what the period
// keyboard gave the program, and the page's own keys. As in the window
// (backends/sdl/key_map.h): the arrow keys, Page Up / Page Down and the
// keypad's 8 2 4 6 9 3 type the digit printed on their keypad key, whatever
// NUM LOCK says (told apart by the key's code, not by what it types); the
// other keypad keys type their digit with NUM LOCK on. ENTER, Backspace,
// Escape and Tab come from the key; printable characters from what the key
// types in the keyboard's layout. With Ctrl or Alt held nothing is typed,
// but Ctrl and Alt together (AltGr on some systems) still type.
//
// The browser keeps its own keys (F5 reloads, F12 opens its tools, Ctrl+R...);
// the page takes only those in the table and the characters it types.

#include <string_view>

namespace vx {

enum class PageCommand {
  None,     // the browser's key: left to it
  Ignored,  // the page's key, held down: taken, does nothing again
  TypeKey,
  ToggleFullscreen,
  Pause,
  VolumeDown,
  VolumeUp,
  ToggleMute,
};

struct PageKeyAction {
  PageCommand command = PageCommand::None;
  char key = 0;  // TypeKey only
  bool operator==(const PageKeyAction&) const = default;
};

struct PageKeyEvent {
  std::string_view code;  // the key's place: "KeyA", "Numpad8", "ArrowUp", "F11"
  std::string_view key;   // what it types or its name: "a", "8", "Enter", "ArrowUp"
  bool ctrl = false;
  bool alt = false;
  bool repeat = false;  // the keyboard's auto-repeat: types again, runs no command again
};

// The page's ?keyboard=period: the stick keys type nothing, as on the period
// keyboard (the keypad then gives its digits with NUM LOCK on only).
struct PageKeyboard {
  bool periodKeyboard = false;
};

// What a key press does; None leaves the key to the browser.
PageKeyAction pageKeyAction(const PageKeyEvent& event, const PageKeyboard& keyboard = {});

}  // namespace vx
