// The player's keys and the controller's buttons as the settings file gives
// them, and what a key press, a text or a held stick then does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "backends/common/settings_file.h"
#include "backends/common/settings_store.h"
#include "backends/sdl/controller_map.h"
#include "backends/sdl/key_map.h"

namespace vx {
namespace {

using C = WindowCommand;

KeyMap mapOf(const std::string& keysSection, std::vector<SettingsLineProblem>* problems = nullptr) {
  std::vector<SettingsLineProblem> found;
  const KeyMap map = KeyMap::fromSettings(SettingsText::parse("[keys]\n" + keysSection), found);
  if (problems != nullptr) *problems = found;
  return map;
}

// A listed action gives the character the game reads for it, not the character on the key: K comes
// out as 'L', the catapult's. Naming an action replaces its whole list of keys, which is why Down
// and F12 give nothing here.
TEST(PlayerKeys, ARebindingMovesTheActionAndTheOldKeyNoLongerGivesIt) {
  // W climbs, K fires the catapult, P takes screenshots; F12 does nothing.
  const KeyMap map = mapOf("climb = [\"W\", \"Keypad 2\"]\ncatapult = [\"K\"]\nscreenshot = [\"P\", \"Shift+F1\"]\n");
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    bool flying;
    KeyAction action;
  };
  // Shift held with K still finds the plain K binding, while a binding written with Shift needs
  // it: F1 alone gives nothing, and the right Shift serves as well as the left.
  const Case cases[] = {
      {SDLK_w, KMOD_NONE, true, {C::TypeKey, '2'}},
      {SDLK_w, KMOD_NONE, false, {}},  // reading a line, W types its own letter
      {SDLK_KP_2, KMOD_NONE, false, {C::TypeKey, '2'}},
      {SDLK_DOWN, KMOD_NONE, true, {}},  // no longer listed
      {SDLK_k, KMOD_LSHIFT, true, {C::TypeKey, 'L'}},
      {SDLK_p, KMOD_NONE, true, {C::Screenshot, 0}},
      {SDLK_F1, KMOD_NONE, true, {}},
      {SDLK_F1, KMOD_RSHIFT, true, {C::Screenshot, 0}},
      {SDLK_F12, KMOD_NONE, true, {}},
      {SDLK_UP, KMOD_NONE, true, {C::TypeKey, '8'}},  // the actions not named keep their keys
      {SDLK_RETURN, KMOD_LALT, true, {C::ToggleFullscreen, 0}},
      {SDLK_RETURN, KMOD_NONE, true, {C::TypeKey, '\r'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key) + std::string(c.flying ? " flying" : " reading a line"));
    EXPECT_EQ(map.keyPress(c.key, c.modifiers, false, {}, c.flying), c.action);
  }
  // While flying the old characters no longer come as text; the others do.
  struct Text {
    char c;
    bool flying, passes;
  };
  // The characters of climb ('2') and catapult ('l', 'L') are held back in flight, or the old keys
  // would still work through their text. 'w' passes here although W now climbs; its press has to
  // take that text away, as checked next.
  for (const Text t : {Text{'2', true, false}, Text{'l', true, false}, Text{'L', true, false}, Text{'8', true, true},
                       Text{'g', true, true}, Text{'w', true, true}, Text{'2', false, true}, Text{'l', false, true}}) {
    EXPECT_EQ(map.textPasses(t.c, {}, t.flying), t.passes) << t.c << (t.flying ? " flying" : " reading a line");
  }
  // A key press that typed its action takes its own text with it.
  EXPECT_TRUE(map.pressTakesText(SDLK_w, KMOD_NONE, {}, true));
  // An action that types nothing takes its text as well, so a screenshot does not also send a 'p'
  // to the game.
  EXPECT_TRUE(map.pressTakesText(SDLK_p, KMOD_NONE, {}, true));
  // While a line is read W has no action, so its letter has to arrive as text.
  EXPECT_FALSE(map.pressTakesText(SDLK_w, KMOD_NONE, {}, false));
  // G was not rebound: its press leaves the text alone, and textPasses lets that 'g' through.
  EXPECT_FALSE(map.pressTakesText(SDLK_g, KMOD_NONE, {}, true));
  // The period keyboard gives the text alone, whatever the bindings.
  EXPECT_EQ(map.keyPress(SDLK_w, KMOD_NONE, false, KeyboardSettings{true}, true), KeyAction{});
  // The same 'l' is held back in flight without the period keyboard, since catapult has moved to
  // K.
  EXPECT_TRUE(map.textPasses('l', KeyboardSettings{true}, true));
}

// A round trip: the defaults are written as settings text, parsed again and turned into a map,
// which must then agree with the built-in keyPressAction for 12 keys under 3 modifier states. A
// default that is changed in only one of the two places shows up here for the keys listed.
TEST(PlayerKeys, TheDefaultsAreTheKeysOfBeforeAndAFreshFileHoldsThem) {
  SettingsText text;
  KeyMap::writeDefaults(text);
  std::vector<SettingsLineProblem> problems;
  const KeyMap fromFile = KeyMap::fromSettings(SettingsText::parse(text.text()), problems);
  EXPECT_TRUE(problems.empty());
  for (const SDL_Keycode key : {SDLK_UP, SDLK_KP_9, SDLK_PAGEDOWN, SDLK_F5, SDLK_F9, SDLK_F11, SDLK_PAUSE, SDLK_l,
                                SDLK_SPACE, SDLK_c, SDLK_RETURN, SDLK_ESCAPE})
    for (const Uint16 modifiers : {KMOD_NONE, KMOD_LALT, KMOD_LCTRL})
      EXPECT_EQ(fromFile.keyPress(key, modifiers, false, {}), keyPressAction(key, modifiers, false))
          << SDL_GetKeyName(key) << " " << modifiers;
  // With every action on its own keys no character is held back in flight, in either case of the
  // letter.
  for (const char c : std::string("82469 3LGMNCSZXQlq")) EXPECT_TRUE(fromFile.textPasses(c, {}, true)) << c;
}

TEST(PlayerKeys, FaultyEntriesAreToldOnTheirLineAndTheRestStands) {
  struct Case {
    const char* section;
    const char* told;
    int line;
  };
  const Case cases[] = {
      {"gear = [\"Nonsense\"]\n", "no key is called \"Nonsense\"", 2},
      {"gear = \"G\"\n", "gear takes a list of keys", 2},
      {"dance = [\"D\"]\n", "no action is called dance", 2},
      {"gear = [\"Return\"]\n", "Return is kept for typing", 2},
      {"gear = [\"L\"]\n", "L is bound twice: it stays with catapult, not gear", 2},
      {"mute = [\"F1\"]\nscreenshot = [\"F1\"]\n", "F1 is bound twice: it stays with screenshot, not mute", 2},
      {"# mine\ngun = [\"F5\"]\n", "F5 is bound twice: it stays with gun, not pace-slower", 3},
  };
  for (const Case& c : cases) {
    std::vector<SettingsLineProblem> problems;
    const KeyMap map = mapOf(c.section, &problems);
    // Exactly one problem, and an ASSERT because the next lines read problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.section;
    EXPECT_NE(problems[0].message.find(c.told), std::string::npos) << problems[0].message;
    EXPECT_EQ(problems[0].line, c.line) << c.section;
    // A key that has nothing to do with the faulty entry keeps its default.
    EXPECT_EQ(map.keyPress(SDLK_F11, KMOD_NONE, false, {}), (KeyAction{C::ToggleFullscreen, 0})) << c.section;
  }
}

TEST(Controller, TheStickGivesTheDirectionsPastAThirdOfItsWay) {
  struct Case {
    int x, y;
    std::vector<char> keys;
  };
  // Negative y is forward and gives '8'. On a diagonal the forward or back key comes first in the
  // list. A stick exactly at kStickDeadZone still gives nothing; one unit more gives its key.
  const Case cases[] = {
      {0, 0, {}},
      {0, -32768, {'8'}},
      {0, 32767, {'2'}},
      {-32768, 0, {'4'}},
      {32767, 0, {'6'}},
      {-20000, -20000, {'8', '4'}},
      {20000, 20000, {'2', '6'}},
      {kStickDeadZone, -kStickDeadZone, {}},
      {kStickDeadZone + 1, 0, {'6'}},
  };
  for (const Case& c : cases) EXPECT_EQ(stickKeys(c.x, c.y), c.keys) << c.x << ", " << c.y;
}

TEST(Controller, HeldKeysTakeTurnsOneAPassAndStopWhenLetGo) {
  HeldKeys held;
  std::string typed;
  // Traced: 8 alone gives "88"; when 4 joins, 8 still has the next turn and then they alternate,
  // "8484"; the empty pass gives 0, written as '.'; then "99" and two more empty passes. Nothing
  // is queued up, so a key stops in the very pass it is let go.
  const std::vector<std::vector<char>> passes = {{'8'}, {'8'}, {'8', '4'}, {'8', '4'}, {'8', '4'}, {'8', '4'},
                                                 {},    {'9'}, {'9'},      {},         {}};
  for (const auto& pass : passes) {
    const char c = held.next(pass);
    typed.push_back(c == 0 ? '.' : c);
  }
  EXPECT_EQ(typed, "888484.99..");
}

TEST(Controller, ButtonsGiveTheirActionsAsTheFileBindsThem) {
  using K = ControllerInput::Kind;
  // As with the keys, a listed action loses its default buttons even if its new list is of no use:
  // gear's only entry is unknown and pause's is taken, so Y and Start end up without an action.
  // Actions the file leaves out, such as throttle-down on the left trigger, keep theirs.
  std::vector<SettingsLineProblem> problems;
  const ControllerMap map = ControllerMap::fromSettings(
      SettingsText::parse("[controller]\ngun = [\"rightshoulder\"]\nthrottle-up = [\"a\", \"righttrigger\"]\n"
                          "gear = [\"wing\"]\npause = [\"a\"]\n"),
      problems);
  struct Case {
    ControllerInput input;
    const char* action;  // nullptr: none
  };
  const Case cases[] = {
      {{K::Button, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, "gun"},
      {{K::Button, SDL_CONTROLLER_BUTTON_A}, "throttle-up"},
      {{K::Trigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, "throttle-up"},
      {{K::Trigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT}, "throttle-down"},
      {{K::Button, SDL_CONTROLLER_BUTTON_B}, "catapult"},
      {{K::Button, SDL_CONTROLLER_BUTTON_Y}, nullptr},      // gear's button is not a button
      {{K::Button, SDL_CONTROLLER_BUTTON_START}, nullptr},  // pause's is taken
      {{K::Button, SDL_CONTROLLER_BUTTON_X}, "sidewinder-aim"},
      {{K::Button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, "sidewinder-left"},
      {{K::Button, SDL_CONTROLLER_BUTTON_BACK}, "combat"},
      {{K::Button, SDL_CONTROLLER_BUTTON_DPAD_UP}, "magnify"},
  };
  for (const Case& c : cases) {
    const BindableAction* action = map.actionOf(c.input);
    if (c.action == nullptr) {
      EXPECT_EQ(action, nullptr) << c.input.index;
    } else {
      ASSERT_NE(action, nullptr) << c.action;
      EXPECT_STREQ(action->name, c.action);
    }
  }
  // The count and the three searches together leave room for no other problem, without tying the
  // test to the order in which they are found.
  ASSERT_EQ(problems.size(), 3u);
  for (const char* told :
       {"no button is called \"wing\"", "\"rightshoulder\" is bound twice: it stays with gun, not sidewinder-right",
        "\"a\" is bound twice: it stays with throttle-up, not pause"}) {
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const SettingsLineProblem& p) {
      return p.message.find(told) != std::string::npos;
    })) << told;
  }
  // heldAction is asked about the action, not the button, so the answer stays the same wherever
  // the file binds it.
  EXPECT_TRUE(heldAction(*findAction("throttle-up")));
  EXPECT_TRUE(heldAction(*findAction("roll-left")));
  EXPECT_FALSE(heldAction(*findAction("gun")));
  EXPECT_FALSE(heldAction(*findAction("pause")));
}

// The window's start without the window: the settings file read, then its
// keys and buttons, each problem told as the window tells it.
TEST(PlayerKeys, AStartWithAHostileSettingsFileGoesOnWithWhatTheFileGivesRight) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voranex-hostile-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "voranex.conf";
  // Lines 2 and 3 deeper than the library's stack goes, 40 000 unknown
  // actions from line 5 on, then catapult given 20 000 times more.
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "a.";
  std::string bytes = "[keys]\n" + deep + "a = 1\n[" + deep + "a]\ncatapult = [\"K\"]\n";
  for (int i = 0; i < 40000; ++i) bytes += "x" + std::to_string(i) + "=[\"F1\"]\n";
  for (int i = 0; i < 20000; ++i) bytes += "catapult=[\"J\"]\n";
  bytes += "[controller]\ngun = [\"dpleft\"]\n[window]\npace = 30\n";
  // The text comes to about 929 000 bytes of the 1 048 576 allowed; more or longer lines above
  // soon use up the rest.
  ASSERT_LT(bytes.size(), std::size_t{1} << 20) << "within the reader's limit";
  std::ofstream(file, std::ios::binary) << bytes;

  std::vector<std::string> told;
  SettingsStore store(file, [&](const std::string& message) { told.push_back(message); });
  // Both maps add to one list, which is told in a single call, so their problems are counted
  // together.
  std::vector<SettingsLineProblem> problems;
  const KeyMap keys = KeyMap::fromSettings(store.text(), problems);
  const ControllerMap controller = ControllerMap::fromSettings(store.text(), problems);
  store.tellLines(problems);
  // Removed before the results are checked, since a failed ASSERT returns at once and would leave
  // the folder behind.
  std::filesystem::remove_all(folder);

  EXPECT_EQ(store.saved().pace, 30);
  // The first catapult line stands: K fires, and J from the 20 000 repeats does nothing.
  EXPECT_EQ(keys.keyPress(SDLK_k, KMOD_NONE, false, {}), (KeyAction{C::TypeKey, 'L'}));
  EXPECT_EQ(keys.keyPress(SDLK_j, KMOD_NONE, false, {}), KeyAction{});
  const BindableAction* gun = controller.actionOf({ControllerInput::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT});
  ASSERT_NE(gun, nullptr);
  EXPECT_STREQ(gun->name, "gun");
  // The file's own problems, the first ones one by one, then the count of
  // the rest; the window's all counted in one line.
  ASSERT_EQ(told.size(), SettingsStore::kProblemsToldOneByOne + 2);
  // rfind from position 0 asks whether the message starts with this text; what follows it is left
  // open.
  EXPECT_EQ(told[0].rfind(file.string() + " line 2: cannot be read", 0), 0u) << told[0];
  EXPECT_EQ(told[1].rfind(file.string() + " line 3: cannot be read (not a [section] header", 0), 0u) << told[1];
  EXPECT_EQ(told[2], file.string() + " line 40005: catapult is given on line 4 already; this line is not used");
  EXPECT_EQ(told[SettingsStore::kProblemsToldOneByOne],
            file.string() + " lines 40013 to 60004: 19992 more problems not told one by one");
  // The unknown actions come after the single messages are used up, so all 40 000 go into one
  // count.
  EXPECT_EQ(told.back(), file.string() + " lines 5 to 40004: 40000 more problems not told one by one");
  EXPECT_EQ(store.linesToldSummary(),
            file.filename().string() + ": lines 2, 3, 40005, ... not used (see standard error)");
}

}  // namespace
}  // namespace vx
