#pragma once
// The keys as the period keyboard gave them to the program, the keys the
// program never reads, which serve the window instead, and the player's own
// choice of keys for both (the [keys] section of the settings file).
//
// Printable characters come from text input, so the keyboard layout and NUM
// LOCK decide them: with NUM LOCK on the keypad types its digits. ENTER,
// Backspace, Escape and Tab come from the key itself and are kept for typing.
// With Ctrl or the left Alt held nothing is typed (Alt+letter gave the
// program no character); AltGr still types.
//
// The period keyboard gave nothing for the arrow keys, nor for the keypad
// with NUM LOCK off; the game's own instructions call the arrow keys the
// control stick, so by default they, Page Up / Page Down and the keypad keys
// type the digit printed on their keypad key, whatever NUM LOCK says. With
// NUM LOCK on the keypad's digit then comes once more as text, which the
// window drops. The period keyboard setting gives nothing for them but the
// text, exactly as it was (the player's other keys for the game too).
//
// The player's keys: each action of the game (dive, gear, gun, ...) and of
// the window (fullscreen, screenshot, ...) has a list of keys, named as SDL
// names them ("Up", "Keypad 8", "F11", "L", "Space"), with "Ctrl+", "Alt+"
// or "Shift+" before a key that needs them held. A game action's own key
// (the key of its character: "L" for the catapult, "8" for the dive) stands
// for the character as the keyboard types it. Without its own key in the
// list, the character comes only from the keys listed while the game flies.
// A letter or digit key listed for another character types that character
// while the game flies (not while it reads a line, where a key types its own
// text). A key listed twice keeps its first action, and is told.
//
// Every action is one line of the table in key_map.cpp; the help text lists
// the window's keys from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_keyboard.h>

#include "backends/common/settings_file.h"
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

// An action a key or a controller button may be bound to, by its name in the
// settings file.
struct BindableAction {
  const char* name;
  WindowCommand command;
  char typed;  // TypeKey only: the game's character
};
// Every action, in the order of the file's [keys] section.
const std::vector<BindableAction>& bindableActions();
// The action of a name, or nothing.
const BindableAction* findAction(std::string_view name);

// A key with the modifiers it needs.
struct KeyChord {
  SDL_Keycode key = SDLK_UNKNOWN;
  bool ctrl = false, alt = false, shift = false;
  bool operator==(const KeyChord&) const = default;
};
// "Ctrl+C", "Keypad 8": the chord, or nothing for a name SDL does not know.
std::optional<KeyChord> parseKeyChord(std::string_view name);

class KeyMap {
 public:
  // The default keys.
  KeyMap();
  // The keys the [keys] section gives; an action it does not name keeps its
  // default keys. Each faulty entry (an unknown action or key, a key bound
  // twice, a key kept for typing) is a problem of its line.
  static KeyMap fromSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems);
  // Adds the [keys] section with every action's default keys (a new file).
  static void writeDefaults(SettingsText& text);

  // What a key press does. `repeat` is the keyboard's auto-repeat: it types
  // again but runs no window command again. `flying`: the game is not
  // reading a line.
  KeyAction keyPress(SDL_Keycode key, Uint16 modifiers, bool repeat, const KeyboardSettings& settings,
                     bool flying = true) const;
  // Whether the key press's own text, if any comes, is to be dropped: the
  // press has typed or done what the key stands for.
  bool pressTakesText(SDL_Keycode key, Uint16 modifiers, const KeyboardSettings& settings, bool flying = true) const;
  // Whether a character typed as text reaches the game: while it flies, a
  // game action's character comes only through its keys.
  bool textPasses(char c, const KeyboardSettings& settings, bool flying) const;

 private:
  struct Binding {
    KeyChord chord;
    std::size_t action;  // index in bindableActions()
  };
  std::vector<Binding> bindings_;  // with modifiers first; the first that applies decides
  std::vector<bool> ownKeyBound_;  // by action: its own key is in its list
  void add(const KeyChord& chord, std::size_t action);
  void order();
  const Binding* find(SDL_Keycode key, Uint16 modifiers) const;
};

// What a key press does with the default keys.
KeyAction keyPressAction(SDL_Keycode key, Uint16 modifiers, bool repeat, const KeyboardSettings& settings = {});

// A keypad key whose digit the key press types by default, and which NUM
// LOCK may make type again as text.
bool keypadDigitKey(SDL_Keycode key);

// The characters a text-input event types: printable ASCII only, nothing while
// the modifiers say the keys are not for typing.
std::string typedCharacters(std::string_view utf8, Uint16 modifiers);

}  // namespace vx
