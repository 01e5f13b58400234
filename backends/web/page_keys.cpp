/*
 * Turns one browser key press into a character for the game, a command of the page, or nothing.
 * The table is searched first, by the key's place and a condition on Alt or the keyboard setting;
 * a key that no line takes falls through to the character it types. Nothing is kept between calls.
 */
#include "backends/web/page_keys.h"

namespace vx {

namespace {

enum class Needs {
  Nothing,
  Alt,    // Alt held
  Stick,  // not the period keyboard
};

struct PageKeyBinding {
  std::string_view code;
  Needs needs;
  PageCommand command;
  char typed;  // TypeKey only
};

using C = PageCommand;

// The first line that applies decides.
constexpr PageKeyBinding kKeys[] = {
    {"Enter", Needs::Alt, C::ToggleFullscreen, 0},
    {"NumpadEnter", Needs::Alt, C::ToggleFullscreen, 0},
    {"F11", Needs::Nothing, C::ToggleFullscreen, 0},
    {"Pause", Needs::Nothing, C::Pause, 0},
    {"F10", Needs::Nothing, C::Pause, 0},
    {"F7", Needs::Nothing, C::VolumeDown, 0},
    {"F8", Needs::Nothing, C::VolumeUp, 0},
    {"F9", Needs::Nothing, C::ToggleMute, 0},

    {"Enter", Needs::Nothing, C::TypeKey, '\r'},
    {"NumpadEnter", Needs::Nothing, C::TypeKey, '\r'},
    {"Backspace", Needs::Nothing, C::TypeKey, '\b'},
    {"Escape", Needs::Nothing, C::TypeKey, '\x1B'},
    {"Tab", Needs::Alt, C::None, 0},
    {"Tab", Needs::Nothing, C::TypeKey, '\t'},

    {"ArrowUp", Needs::Stick, C::TypeKey, '8'},
    {"ArrowDown", Needs::Stick, C::TypeKey, '2'},
    {"ArrowLeft", Needs::Stick, C::TypeKey, '4'},
    {"ArrowRight", Needs::Stick, C::TypeKey, '6'},
    {"PageUp", Needs::Stick, C::TypeKey, '9'},
    {"PageDown", Needs::Stick, C::TypeKey, '3'},
    {"Numpad8", Needs::Stick, C::TypeKey, '8'},
    {"Numpad2", Needs::Stick, C::TypeKey, '2'},
    {"Numpad4", Needs::Stick, C::TypeKey, '4'},
    {"Numpad6", Needs::Stick, C::TypeKey, '6'},
    {"Numpad9", Needs::Stick, C::TypeKey, '9'},
    {"Numpad3", Needs::Stick, C::TypeKey, '3'},
};

bool applies(Needs needs, const PageKeyEvent& event, const PageKeyboard& keyboard) {
  switch (needs) {
    case Needs::Nothing: return true;
    case Needs::Alt: return event.alt;
    case Needs::Stick: return !keyboard.periodKeyboard;
  }
  return false;
}

// The character a key types: one printable ASCII character, unless Ctrl or
// Alt alone is held.
char typedCharacter(const PageKeyEvent& event) {
  // Equal flags mean neither or both are held: Ctrl+C stops here, an AltGr character goes on.
  if (event.ctrl != event.alt) return 0;
  if (event.key.size() != 1) return 0;
  const auto c = static_cast<unsigned char>(event.key[0]);
  return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : 0;
}

}  // namespace

PageKeyAction pageKeyAction(const PageKeyEvent& event, const PageKeyboard& keyboard) {
  for (const PageKeyBinding& binding : kKeys) {
    // A line whose condition fails does not end the search: Enter without Alt misses the
    // fullscreen line and reaches the '\r' line below, so the Alt lines must stand above the plain
    // ones.
    if (binding.code != event.code || !applies(binding.needs, event, keyboard)) continue;
    // Comes before the repeat test, so a held key goes on typing.
    if (binding.command == C::TypeKey) return {C::TypeKey, binding.typed};
    if (event.repeat) return {C::Ignored, 0};
    return {binding.command, 0};
  }
  // With the period keyboard Numpad8 gets here too: key "8" types '8', while the name "ArrowUp" is
  // too long and types nothing.
  if (const char c = typedCharacter(event)) return {C::TypeKey, c};
  return {};
}

}  // namespace vx
