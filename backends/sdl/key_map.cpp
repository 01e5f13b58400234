#include "backends/sdl/key_map.h"

namespace vx {

namespace {

// What must hold for a line of the table to apply.
enum class Needs {
  Nothing,
  Alt,    // either Alt key held
  Ctrl,   // either Ctrl key held
  Stick,  // not the period keyboard
};

struct KeyBinding {
  SDL_Keycode key;
  Needs needs;
  WindowCommand command;
  char typed;        // TypeKey only
  const char* name;  // as the help names it; nullptr: not listed
};

using C = WindowCommand;

// The first line that applies decides.
constexpr KeyBinding kKeys[] = {
    {SDLK_RETURN, Needs::Alt, C::ToggleFullscreen, 0, "Alt+Enter"},
    {SDLK_KP_ENTER, Needs::Alt, C::ToggleFullscreen, 0, nullptr},
    {SDLK_F11, Needs::Nothing, C::ToggleFullscreen, 0, "F11"},
    {SDLK_F5, Needs::Nothing, C::PaceSlower, 0, "F5"},
    {SDLK_F6, Needs::Nothing, C::PaceFaster, 0, "F6"},
    {SDLK_PAUSE, Needs::Nothing, C::Pause, 0, "Pause"},
    {SDLK_F10, Needs::Nothing, C::Pause, 0, "F10"},
    {SDLK_F12, Needs::Nothing, C::Screenshot, 0, "F12"},
    {SDLK_F7, Needs::Nothing, C::VolumeDown, 0, "F7"},
    {SDLK_F8, Needs::Nothing, C::VolumeUp, 0, "F8"},
    {SDLK_F9, Needs::Nothing, C::ToggleMute, 0, "F9"},
    {SDLK_c, Needs::Ctrl, C::EndRun, 0, "Ctrl+C"},
    {SDLK_BACKSPACE, Needs::Nothing, C::GoBack, '\b', "Backspace"},

    {SDLK_RETURN, Needs::Nothing, C::TypeKey, '\r', nullptr},
    {SDLK_KP_ENTER, Needs::Nothing, C::TypeKey, '\r', nullptr},
    {SDLK_ESCAPE, Needs::Nothing, C::TypeKey, '\x1B', nullptr},
    {SDLK_TAB, Needs::Alt, C::None, 0, nullptr},
    {SDLK_TAB, Needs::Nothing, C::TypeKey, '\t', nullptr},

    {SDLK_UP, Needs::Stick, C::TypeKey, '8', nullptr},
    {SDLK_DOWN, Needs::Stick, C::TypeKey, '2', nullptr},
    {SDLK_LEFT, Needs::Stick, C::TypeKey, '4', nullptr},
    {SDLK_RIGHT, Needs::Stick, C::TypeKey, '6', nullptr},
    {SDLK_PAGEUP, Needs::Stick, C::TypeKey, '9', nullptr},
    {SDLK_PAGEDOWN, Needs::Stick, C::TypeKey, '3', nullptr},
    {SDLK_KP_8, Needs::Stick, C::TypeKey, '8', nullptr},
    {SDLK_KP_2, Needs::Stick, C::TypeKey, '2', nullptr},
    {SDLK_KP_4, Needs::Stick, C::TypeKey, '4', nullptr},
    {SDLK_KP_6, Needs::Stick, C::TypeKey, '6', nullptr},
    {SDLK_KP_9, Needs::Stick, C::TypeKey, '9', nullptr},
    {SDLK_KP_3, Needs::Stick, C::TypeKey, '3', nullptr},
};

// What the window's commands do, in the order the help lists them.
struct CommandHelp {
  WindowCommand command;
  const char* action;
};
constexpr CommandHelp kCommandHelp[] = {
    {C::ToggleFullscreen, "fullscreen on / off"},
    {C::PaceSlower, "pace slower (passes a second: 1 2 3 4 5 6 8 10 12 15 20 25 30 40 50 60 80 100, full speed)"},
    {C::PaceFaster, "pace faster"},
    {C::Pause, "pause the game / go on (the title says so; nothing of the game runs, no time passes for it)"},
    {C::Screenshot, "screenshot, voranex-NNN.png in the output folder (--out, else --dir)"},
    {C::VolumeDown, "sound volume down (the title shows any volume but the default)"},
    {C::VolumeUp, "sound volume up"},
    {C::ToggleMute, "sound muted / back"},
    {C::EndRun, "end the program (so does closing the window)"},
    {C::GoBack,
     "while flying: the flight back ten seconds of game time, again for ten more, down to its start (elsewhere it "
     "erases a character as ever)"},
};

bool altHeld(Uint16 modifiers) { return (modifiers & KMOD_ALT) != 0; }
bool ctrlHeld(Uint16 modifiers) { return (modifiers & KMOD_CTRL) != 0; }

bool applies(Needs needs, Uint16 modifiers, const KeyboardSettings& settings) {
  switch (needs) {
    case Needs::Nothing: return true;
    case Needs::Alt: return altHeld(modifiers);
    case Needs::Ctrl: return ctrlHeld(modifiers);
    case Needs::Stick: return !settings.periodKeyboard;
  }
  return false;
}
}  // namespace

KeyAction keyPressAction(SDL_Keycode key, Uint16 modifiers, bool repeat, const KeyboardSettings& settings) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.key != key || !applies(binding.needs, modifiers, settings)) continue;
    if (binding.command == C::TypeKey) return {C::TypeKey, binding.typed};
    // A held key that also types goes on typing; it goes back once.
    if (binding.command == C::GoBack) return {repeat ? C::TypeKey : C::GoBack, binding.typed};
    // A held window key acts once; a held Ctrl+C still ends the run.
    if (repeat && binding.command != C::EndRun) return {};
    return {binding.command, 0};
  }
  return {};
}

bool keypadDigitKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_0:
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9: return true;
    default: return false;
  }
}

std::string typedCharacters(std::string_view utf8, Uint16 modifiers) {
  const bool leftAlt = (modifiers & KMOD_LALT) != 0;
  const bool altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0;
  if (leftAlt || (ctrlHeld(modifiers) && !altGr)) return {};
  std::string typed;
  for (const char c : utf8) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F) typed.push_back(c);
  }
  return typed;
}

std::vector<KeyHelp> windowKeyHelp() {
  std::vector<KeyHelp> help;
  for (const CommandHelp& command : kCommandHelp) {
    std::string keys;
    for (const KeyBinding& binding : kKeys)
      if (binding.command == command.command && binding.name != nullptr)
        keys += (keys.empty() ? "" : " or ") + std::string(binding.name);
    help.push_back({keys, command.action});
  }
  return help;
}

}  // namespace vx
