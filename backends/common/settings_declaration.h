#pragma once
// What a player sets, declared once: each setting's place in the settings
// file, its kind, its range or its choices, its default and the words of its
// comment. The file's reader and writer (settings.h), the structs' defaults,
// the command line and every clamp take them from here. Constant and free of
// any library, so the page builds with it too.

#include <cstddef>
#include <span>
#include <string_view>

namespace vx {

// One setting of PlayerSettings (settings.h), for writing back the one that
// changed.
enum class SettingName {
  Volume,
  Mute,
  Pace,
  Fullscreen,
  Scaling,
  Keyboard,
  SpeakerFilter,
  ScreenshotSize,
  PauseOnFocusLoss,
};

enum class ScalingMode { Largest, WholeMultiples };

enum class SettingKind {
  WholeNumber,  // a number in its range
  Truth,        // true or false, written bare
  Choice,       // one of its texts, written in quotes
};

// One value a truth or a choice may take.
struct SettingChoice {
  const char* text;               // as the file holds it
  int value;                      // what PlayerSettings holds for it: a bool, a ScalingMode, ...
  const char* meaning = nullptr;  // what the comment says it does, if anything
};

struct WholeRange {
  int least;
  int most;
  constexpr int clamp(int value) const { return value < least ? least : value > most ? most : value; }
  constexpr bool holds(long long value) const { return value >= least && value <= most; }
};

// How the comment lists the choices: "a, b or c" (a meaning in parentheses
// after its choice) or "a: what it does; b: what it does".
enum class ChoiceList { Listed, Described };

struct SettingDeclaration {
  SettingName name;
  const char* section;
  const char* key;
  const char* called;  // as the manual page names it: "the speaker filter"
  SettingKind kind;
  // A whole number: its range and its default.
  WholeRange range{0, 0};
  int defaultNumber = 0;
  // A truth or a choice: what it may be (a truth: true, then false) and the
  // text of its default.
  std::span<const SettingChoice> choices{};
  const char* defaultChoice = nullptr;
  ChoiceList listed = ChoiceList::Listed;
  // The comment's words: the comment is `lead`, the range or the choices,
  // ", `note`", " (`keys`)" and "; default ...". A whole number's least
  // value may say what it means: "0 (silent)".
  const char* lead = "";
  const char* leastMeans = nullptr;
  const char* note = nullptr;
  const char* keys = nullptr;  // the window's keys that change it, as bound by default

  // The value PlayerSettings holds by default: the number, or the default
  // choice's value.
  constexpr int defaultValue() const {
    if (kind == SettingKind::WholeNumber) return defaultNumber;
    for (const SettingChoice& choice : choices)
      if (std::string_view(choice.text) == defaultChoice) return choice.value;
    return -1;
  }
  // The choice that stands for `value`, or nothing.
  constexpr const SettingChoice* choiceOf(int value) const {
    for (const SettingChoice& choice : choices)
      if (choice.value == value) return &choice;
    return nullptr;
  }
};

inline constexpr SettingChoice kTrueOrFalse[] = {{"true", 1}, {"false", 0}};
inline constexpr SettingChoice kPauseOnFocusLossChoices[] = {
    {"true", 1, "the game pauses when the window loses the focus or is minimised"}, {"false", 0}};
inline constexpr SettingChoice kSpeakerFilterChoices[] = {
    {"on", 1, "the speaker heard in its case, little below 300 Hz and above 5 kHz"}, {"off", 0, "the flat sound"}};
inline constexpr SettingChoice kScalingChoices[] = {
    {"largest", static_cast<int>(ScalingMode::Largest), "the largest 4:3 area that fits"},
    {"whole", static_cast<int>(ScalingMode::WholeMultiples), "whole multiples of 320 x 240"}};
// A screenshot's size: "WIDTHxHEIGHT", its value its place in this list.
inline constexpr SettingChoice kScreenshotSizeChoices[] = {{"320x200", 0, "the screen's own pixels"},
                                                           {"640x480", 1},
                                                           {"960x720", 2},
                                                           {"1280x960", 3},
                                                           {"1600x1200", 4},
                                                           {"1920x1440", 5}};
inline constexpr SettingChoice kKeyboardChoices[] = {
    {"extended", 0, "the arrow keys, Page Up / Page Down and the keypad without NUM LOCK type the digits too"},
    {"period", 1, "only what the period keyboard typed"}};

// Every setting, in the order a new settings file writes them.
inline constexpr SettingDeclaration kSettings[] = {
    {.name = SettingName::Volume,
     .section = "sound",
     .key = "volume",
     .called = "volume",
     .kind = SettingKind::WholeNumber,
     .range = {0, 10},
     .defaultNumber = 7,
     .leastMeans = "silent",
     .note = "3 dB a step",
     .keys = "F7 / F8"},
    {.name = SettingName::Mute,
     .section = "sound",
     .key = "mute",
     .called = "mute",
     .kind = SettingKind::Truth,
     .choices = kTrueOrFalse,
     .defaultChoice = "false",
     .keys = "F9"},
    {.name = SettingName::SpeakerFilter,
     .section = "sound",
     .key = "speaker-filter",
     .called = "the speaker filter",
     .kind = SettingKind::Choice,
     .choices = kSpeakerFilterChoices,
     .defaultChoice = "on",
     .listed = ChoiceList::Described},
    // Why ten passes a second: kDefaultPassesPerSecond (pace.h).
    {.name = SettingName::Pace,
     .section = "window",
     .key = "pace",
     .called = "pace",
     .kind = SettingKind::WholeNumber,
     .range = {0, 1000},
     .defaultNumber = 10,
     .lead = "passes a second, ",
     .leastMeans = "as fast as the machine goes",
     .keys = "F5 / F6"},
    {.name = SettingName::Fullscreen,
     .section = "window",
     .key = "fullscreen",
     .called = "fullscreen",
     .kind = SettingKind::Truth,
     .choices = kTrueOrFalse,
     .defaultChoice = "false",
     .keys = "F11, Alt+Enter"},
    {.name = SettingName::Scaling,
     .section = "window",
     .key = "scaling",
     .called = "scaling",
     .kind = SettingKind::Choice,
     .choices = kScalingChoices,
     .defaultChoice = "largest",
     .listed = ChoiceList::Described},
    {.name = SettingName::PauseOnFocusLoss,
     .section = "window",
     .key = "pause-on-focus-loss",
     .called = "pause on focus loss",
     .kind = SettingKind::Truth,
     .choices = kPauseOnFocusLossChoices,
     .defaultChoice = "true",
     .listed = ChoiceList::Described},
    {.name = SettingName::ScreenshotSize,
     .section = "window",
     .key = "screenshot-size",
     .called = "the screenshot size",
     .kind = SettingKind::Choice,
     .choices = kScreenshotSizeChoices,
     .defaultChoice = "1280x960",
     .lead = "F12's pictures: "},
    {.name = SettingName::Keyboard,
     .section = "keyboard",
     .key = "keyboard",
     .called = "the keyboard",
     .kind = SettingKind::Choice,
     .choices = kKeyboardChoices,
     .defaultChoice = "extended",
     .listed = ChoiceList::Described},
};

constexpr const SettingDeclaration& declaredSetting(SettingName name) {
  for (const SettingDeclaration& setting : kSettings)
    if (setting.name == name) return setting;
  throw "every setting is declared";  // not constant: a compile error where it is used
}

// What the structs that hold a setting start from.
constexpr int declaredDefault(SettingName name) { return declaredSetting(name).defaultValue(); }
constexpr bool declaredTruth(SettingName name) { return declaredDefault(name) != 0; }
constexpr WholeRange declaredRange(SettingName name) { return declaredSetting(name).range; }

}  // namespace vx
