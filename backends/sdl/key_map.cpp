/*
 * Decides what a key press or a typed character means to the game and to the window. One table of
 * actions supplies names, characters, default keys and help; its row number identifies an action
 * throughout, in bindings_, in ownKeyBound_ and in bindableActions(). A game character can arrive
 * by two routes: keyPress() types it for a bound key, while an action's own key is only flagged
 * and its character comes in as text, which textPasses() lets through or stops. pressTakesText()
 * joins the two routes, so that a press already acted on does not type a second time. Bindings
 * have to be put in order() after the last add(), because the first match wins.
 */
#include "backends/sdl/key_map.h"

#include <algorithm>
#include <cctype>

#include "backends/common/settings_file.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

using C = WindowCommand;

// An action, its default keys and what the help and the file say of it.
struct ActionLine {
  BindableAction action;
  std::vector<const char*> defaults;
  const char* helpKeys;  // window commands: the keys as the help names them
  const char* comment;
};

// Row order decides which action keeps a key claimed twice, so moving a row can change a player's
// bindings. Game characters must be upper case, as textPasses() compares them with an upper-cased
// one, and the default key names must parse, as the KeyMap constructor dereferences the result
// unchecked.
const std::vector<ActionLine>& actionLines() {
  static const std::vector<ActionLine> lines = {
      {{"dive", C::TypeKey, '8'}, {"8", "Keypad 8", "Up"}, nullptr, "the stick forward: 8"},
      {{"climb", C::TypeKey, '2'}, {"2", "Keypad 2", "Down"}, nullptr, "the stick back: 2"},
      {{"roll-left", C::TypeKey, '4'}, {"4", "Keypad 4", "Left"}, nullptr, "roll left: 4"},
      {{"roll-right", C::TypeKey, '6'}, {"6", "Keypad 6", "Right"}, nullptr, "roll right: 6"},
      {{"throttle-up", C::TypeKey, '9'}, {"9", "Keypad 9", "PageUp"}, nullptr, "throttle up: 9"},
      {{"throttle-down", C::TypeKey, '3'}, {"3", "Keypad 3", "PageDown"}, nullptr, "throttle down: 3"},
      {{"catapult", C::TypeKey, 'L'}, {"L"}, nullptr, "fire the steam catapult: L"},
      {{"gear", C::TypeKey, 'G'}, {"G"}, nullptr, "landing gear up / down: G"},
      {{"magnify", C::TypeKey, 'M'}, {"M"}, nullptr, "magnify the map: M"},
      {{"reduce", C::TypeKey, 'N'}, {"N"}, nullptr, "reduce the map: N"},
      {{"combat", C::TypeKey, 'C'}, {"C"}, nullptr, "combat mode on / off: C"},
      {{"gun", C::TypeKey, ' '}, {"Space"}, nullptr, "fire the gun: the space bar"},
      {{"sidewinder-aim", C::TypeKey, 'S'}, {"S"}, nullptr, "sidewinder aiming on / off: S"},
      {{"sidewinder-left", C::TypeKey, 'Z'}, {"Z"}, nullptr, "fire the left wing's sidewinder: Z"},
      {{"sidewinder-right", C::TypeKey, 'X'}, {"X"}, nullptr, "fire the right wing's sidewinder: X"},
      {{"quit", C::TypeKey, 'Q'}, {"Q"}, nullptr, "quit the flight: Q"},
      {{"fullscreen", C::ToggleFullscreen, 0},
       {"F11", "Alt+Return", "Alt+Keypad Enter"},
       "Alt+Enter or F11",
       "fullscreen on / off"},
      {{"pace-slower", C::PaceSlower, 0}, {"F5"}, "F5", "the window: pace slower"},
      {{"pace-faster", C::PaceFaster, 0}, {"F6"}, "F6", "the window: pace faster"},
      {{"pause", C::Pause, 0}, {"Pause", "F10"}, "Pause or F10", "pause the game / go on"},
      {{"screenshot", C::Screenshot, 0}, {"F12"}, "F12", "screenshot"},
      {{"volume-down", C::VolumeDown, 0}, {"F7"}, "F7", "sound volume down"},
      {{"volume-up", C::VolumeUp, 0}, {"F8"}, "F8", "sound volume up"},
      {{"mute", C::ToggleMute, 0}, {"F9"}, "F9", "sound muted / back"},
      {{"end-program", C::EndRun, 0}, {"Ctrl+C"}, "Ctrl+C", "end the program"},
      {{"back", C::GoBack, 0},
       {"Backspace"},
       "Backspace",
       "while flying: the flight back ten seconds of game time (elsewhere Backspace erases as ever)"},
  };
  return lines;
}

// What the window's commands do, in the order the help lists them.
struct CommandHelp {
  WindowCommand command;
  const char* action;
};
// windowKeyHelp() walks this list, so a window command without an entry here does not appear in
// the help.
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

// The keys kept for typing whatever the bindings say.
struct TypingKey {
  SDL_Keycode key;
  char typed;
};
constexpr TypingKey kTypingKeys[] = {
    {SDLK_RETURN, '\r'}, {SDLK_KP_ENTER, '\r'}, {SDLK_BACKSPACE, '\b'}, {SDLK_ESCAPE, '\x1B'}, {SDLK_TAB, '\t'},
};

bool altHeld(Uint16 modifiers) { return (modifiers & KMOD_ALT) != 0; }
bool ctrlHeld(Uint16 modifiers) { return (modifiers & KMOD_CTRL) != 0; }
bool shiftHeld(Uint16 modifiers) { return (modifiers & KMOD_SHIFT) != 0; }

bool hasModifiers(const KeyChord& chord) { return chord.ctrl || chord.alt || chord.shift; }

// Modifiers the chord does not ask for are ignored: Shift+F11 still matches a plain F11. That is
// why chords with modifiers must be tried first.
bool matches(const KeyChord& chord, SDL_Keycode key, Uint16 modifiers) {
  return chord.key == key && (!chord.ctrl || ctrlHeld(modifiers)) && (!chord.alt || altHeld(modifiers)) &&
         (!chord.shift || shiftHeld(modifiers));
}

// SDL's codes for printable keys are the characters themselves; arrows, function keys and the
// keypad have codes far above this range.
bool printableKey(SDL_Keycode key) { return key >= 0x20 && key < 0x7F; }

// The key of a game character's own key: "L" for 'L', "Space" for ' '.
SDL_Keycode ownKey(char typed) { return static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(typed))); }

// Shift does not free a key, so Shift+Return is refused like Return, while Alt+Return can be
// bound.
bool keptForTyping(const KeyChord& chord) {
  if (chord.ctrl || chord.alt) return false;
  return std::any_of(std::begin(kTypingKeys), std::end(kTypingKeys),
                     [&](const TypingKey& t) { return t.key == chord.key; });
}

// Writes the modifiers in one fixed order however the file had them: "shift+ctrl+F1" is told as
// "Ctrl+Shift+F1".
std::string chordName(const KeyChord& chord) {
  std::string name;
  if (chord.ctrl) name += "Ctrl+";
  if (chord.alt) name += "Alt+";
  if (chord.shift) name += "Shift+";
  return name + SDL_GetKeyName(chord.key);
}

const KeyMap& defaultKeyMap() {
  static const KeyMap map;
  return map;
}

}  // namespace

// Copied once and then left unchanged, so the pointers findAction() hands out stay good and can be
// turned back into row numbers.
const std::vector<BindableAction>& bindableActions() {
  static const std::vector<BindableAction> actions = [] {
    std::vector<BindableAction> all;
    for (const ActionLine& line : actionLines()) all.push_back(line.action);
    return all;
  }();
  return actions;
}

const BindableAction* findAction(std::string_view name) {
  for (const BindableAction& action : bindableActions())
    if (name == action.name) return &action;
  return nullptr;
}

std::optional<KeyChord> parseKeyChord(std::string_view name) {
  KeyChord chord;
  const auto strip = [&](std::string_view prefix, bool& flag) {
    // Something must remain after the prefix; a bare "Ctrl+" is left whole and goes to SDL as a
    // key name.
    if (name.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
        return false;
    name.remove_prefix(prefix.size());
    flag = true;
    return true;
  };
  // Takes prefixes in whatever order and case they come. "alt+CTRL+c" loses "alt+" in the first
  // round and "CTRL+" in the second; the third finds none and leaves "c".
  while (strip("Ctrl+", chord.ctrl) || strip("Alt+", chord.alt) || strip("Shift+", chord.shift)) {}
  // SDL would read only as far as a NUL, and so accept a name with anything behind it.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  chord.key = SDL_GetKeyFromName(std::string(name).c_str());
  if (chord.key == SDLK_UNKNOWN) return std::nullopt;
  return chord;
}

KeyMap::KeyMap() : ownKeyBound_(actionLines().size(), false) {
  for (std::size_t i = 0; i < actionLines().size(); ++i)
    for (const char* name : actionLines()[i].defaults) add(*parseKeyChord(name), i);
  order();
}

// An action's own key without modifiers becomes a flag, not a binding, so that its character comes
// through text input and follows the keyboard layout. For the catapult, "L" sets the flag, while
// "F1" or "Shift+L" goes into bindings_.
void KeyMap::add(const KeyChord& chord, std::size_t action) {
  const BindableAction& a = bindableActions()[action];
  if (a.command == C::TypeKey && !hasModifiers(chord) && chord.key == ownKey(a.typed)) {
    ownKeyBound_[action] = true;
    return;
  }
  bindings_.push_back({chord, action});
}

void KeyMap::order() {
  // With both F1 and Ctrl+F1 bound, pressing Ctrl+F1 matches either one; the partition puts the
  // more exact chord in front. Being stable, it keeps the action order within both groups.
  std::stable_partition(bindings_.begin(), bindings_.end(), [](const Binding& b) { return hasModifiers(b.chord); });
}

KeyMap KeyMap::fromSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems) {
  for (const std::string& name : text.names("keys")) {
    if (findAction(name) == nullptr)
      problems.push_back({text.find("keys", name)->line, "no action is called " + name + "; the line is not used"});
  }
  KeyMap map;
  map.bindings_.clear();
  // The constructor has set these flags for the default own keys; left set, they would let a
  // character through after the player took its key away.
  std::fill(map.ownKeyBound_.begin(), map.ownKeyBound_.end(), false);
  struct Taken {
    KeyChord chord;
    std::size_t action;
  };
  // A separate list is needed to find duplicates, because add() keeps an action's own key out of
  // bindings_.
  std::vector<Taken> taken;
  const auto& lines = actionLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const char* name = lines[i].action.name;
    const auto found = text.find("keys", name);
    std::vector<std::string> keys(lines[i].defaults.begin(), lines[i].defaults.end());
    if (found) {
      if (const auto* list = std::get_if<std::vector<std::string>>(&found->value)) {
        keys = *list;
      } else {
        problems.push_back({found->line, std::string(name) + " takes a list of keys, such as [\"L\", \"F1\"], not " +
                                             printableExcerpt(settingValueText(found->value)) +
                                             "; its default keys are used"});
      }
    }
    for (const std::string& key : keys) {
      const auto chord = parseKeyChord(key);
      const int line = found ? found->line : 0;
      if (!chord) {
        if (found) problems.push_back({line, "no key is called \"" + printableExcerpt(key) + "\""});
        continue;
      }
      // Going back shares Backspace with typing: it acts only while flying.
      if (keptForTyping(*chord) && lines[i].action.command != C::GoBack) {
        if (found) problems.push_back({line, chordName(*chord) + " is kept for typing; " + name + " does not get it"});
        continue;
      }
      const auto twice = std::find_if(taken.begin(), taken.end(), [&](const Taken& t) { return t.chord == *chord; });
      if (twice != taken.end()) {
        const char* first = lines[twice->action].action.name;
        const auto firstLine = text.find("keys", first);
        // A default can lose to a listed key: with catapult = ["G"] and no line for gear, the
        // catapult comes first and takes G, gear is left without a key, and the problem is told at
        // the catapult's line. Two clashing defaults have no line to blame and stay quiet.
        const int toldAt = found ? line : firstLine ? firstLine->line : 0;
        if (toldAt > 0)
          problems.push_back({toldAt, chordName(*chord) + " is bound twice: it stays with " + first + ", not " + name});
        continue;
      }
      taken.push_back({*chord, i});
      map.add(*chord, i);
    }
  }
  map.order();
  return map;
}

void KeyMap::writeDefaults(SettingsText& text) {
  for (const ActionLine& line : actionLines()) {
    std::vector<std::string> keys(line.defaults.begin(), line.defaults.end());
    text.set("keys", line.action.name, keys, line.comment);
  }
}

// The pointer leads into bindings_, so it holds only as long as the map is neither changed nor
// destroyed.
const KeyMap::Binding* KeyMap::find(SDL_Keycode key, Uint16 modifiers) const {
  for (const Binding& binding : bindings_)
    if (matches(binding.chord, key, modifiers)) return &binding;
  return nullptr;
}

KeyAction KeyMap::keyPress(SDL_Keycode key, Uint16 modifiers, bool repeat, const KeyboardSettings& settings,
                           bool flying) const {
  const Binding* binding = find(key, modifiers);
  // Going back stands over Backspace's typing while flying; the window types
  // the key's own character (if it has one) elsewhere, and for a held key.
  if (binding != nullptr && bindableActions()[binding->action].command == C::GoBack) {
    // The character travels with GoBack, so the caller has it at hand when the press should erase
    // instead. A key other than Backspace has none, and holding it down does nothing.
    const char typed = key == SDLK_BACKSPACE ? '\b' : '\0';
    if (repeat) return typed == '\0' ? KeyAction{} : KeyAction{C::TypeKey, typed};
    return {C::GoBack, typed};
  }
  // The keys kept for typing come after the bindings that need modifiers.
  if (binding == nullptr || !hasModifiers(binding->chord)) {
    for (const TypingKey& typing : kTypingKeys) {
      if (typing.key != key) continue;
      // Alt+Tab belongs to the desktop's window switching and must not type a tab into the game.
      if (key == SDLK_TAB && altHeld(modifiers)) return {};
      return {C::TypeKey, typing.typed};
    }
  }
  if (binding == nullptr) return {};
  const BindableAction& action = bindableActions()[binding->action];
  if (action.command == C::TypeKey) {
    if (settings.periodKeyboard) return {};
    // While a line is being read, the key's own text is wanted: with F bound to the catapult, F
    // gives L in flight but an f in a line.
    if (printableKey(binding->chord.key) && !flying) return {};
    return {C::TypeKey, action.typed};
  }
  // A held window key acts once; a held Ctrl+C still ends the run.
  if (repeat && action.command != C::EndRun) return {};
  return {action.command, 0};
}

bool KeyMap::pressTakesText(SDL_Keycode key, Uint16 modifiers, const KeyboardSettings& settings, bool flying) const {
  // Only these keys are taken to bring text of their own, so for others there is nothing to drop.
  if (!printableKey(key) && !keypadDigitKey(key)) return false;
  // An action's own key has no binding, so keyPress() gives None and its text is kept. With G
  // bound to the catapult the press already typed L, and the g that follows is dropped.
  return keyPress(key, modifiers, false, settings, flying).command != C::None;
}

// A character that belongs to no action passes. With catapult = ["G"], a typed l is stopped in
// flight, as L is no longer in the catapult's list; lower case is raised first, so l and L are
// treated alike.
bool KeyMap::textPasses(char c, const KeyboardSettings& settings, bool flying) const {
  if (settings.periodKeyboard || !flying) return true;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto& actions = bindableActions();
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (actions[i].command == C::TypeKey && actions[i].typed == upper) return ownKeyBound_[i];
  return true;
}

KeyAction keyPressAction(SDL_Keycode key, Uint16 modifiers, bool repeat, const KeyboardSettings& settings) {
  return defaultKeyMap().keyPress(key, modifiers, repeat, settings);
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
  // Some systems report AltGr as Ctrl together with the right Alt, so Ctrl blocks typing only when
  // AltGr is not down.
  const bool altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0;
  if (leftAlt || (ctrlHeld(modifiers) && !altGr)) return {};
  std::string typed;
  for (const char c : utf8) {
    const auto code = static_cast<unsigned char>(c);
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are 0x80 or above, so an
    // accented letter vanishes whole and leaves no stray characters.
    if (code >= 0x20 && code < 0x7F) typed.push_back(c);
  }
  return typed;
}

// The key names are the table's fixed text for the default keys, so a player's own choice does not
// change them. Game actions have a null helpKeys, which is not reached because kCommandHelp has no
// TypeKey entry.
std::vector<KeyHelp> windowKeyHelp() {
  std::vector<KeyHelp> help;
  for (const CommandHelp& command : kCommandHelp) {
    for (const ActionLine& line : actionLines())
      if (line.action.command == command.command) help.push_back({line.helpKeys, command.action});
  }
  return help;
}

}  // namespace vx
