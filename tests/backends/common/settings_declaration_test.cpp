// Each setting's declaration against what the settings file makes of it: the
// line a new file writes, what the reader takes and refuses, and the structs
// that start from its default.
#include "backends/common/settings_declaration.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backends/common/pace.h"
#include "backends/common/settings.h"
#include "backends/common/sound_volume.h"

namespace vx {
namespace {

// A value as the file writes it: a truth and a number bare, a choice in quotes.
std::string written(const SettingDeclaration& setting, const std::string& text) {
  // No escaping is done here, so the comparisons below hold only for choice texts without a quote
  // or a backslash in them.
  return setting.kind == SettingKind::Choice ? '"' + text + '"' : text;
}

// The default as bare text, without quotes. Only a whole number keeps its default as a number; a
// truth, like a choice, gives it as one of its texts. Callers pass the result through written()
// where the file's form is needed.
std::string defaultText(const SettingDeclaration& setting) {
  return setting.kind == SettingKind::WholeNumber ? std::to_string(setting.defaultNumber) : setting.defaultChoice;
}

// The settings text of one setting, `value` as the file holds it.
std::string oneSetting(const SettingDeclaration& setting, const std::string& value) {
  return std::string("[") + setting.section + "]\n" + setting.key + " = " + value + "\n";
}

TEST(SettingsDeclaration, EverySettingIsDeclaredOnceInAPlaceOfItsOwnWithADefaultItMayTake) {
  std::set<SettingName> names;
  // A place is the section and the key together, so the same key may stand in two sections.
  std::set<std::pair<std::string, std::string>> places;
  for (const SettingDeclaration& setting : kSettings) {
    SCOPED_TRACE(setting.key);
    EXPECT_TRUE(names.insert(setting.name).second) << "declared twice";
    EXPECT_TRUE(places.insert({setting.section, setting.key}).second) << "a place taken twice";
    if (setting.kind == SettingKind::WholeNumber) {
      // Strictly less: a range of a single number fails.
      EXPECT_LT(setting.range.least, setting.range.most);
      EXPECT_TRUE(setting.range.holds(setting.defaultNumber));
    } else {
      // Truths come this way too, so they must list their choices just as the settings with quoted
      // texts do.
      ASSERT_GE(setting.choices.size(), 2u);
      EXPECT_NE(setting.choiceOf(setting.defaultValue()), nullptr) << "the default is none of its choices";
      // Two texts sharing one value could not both come back as themselves once the value read is
      // written out again.
      std::set<int> values;
      for (const SettingChoice& choice : setting.choices)
        EXPECT_TRUE(values.insert(choice.value).second) << choice.text << ": a value taken twice";
    }
  }
  // Every name up to the last one the enumeration gives.
  for (int i = 0; i <= static_cast<int>(SettingName::PauseOnFocusLoss); ++i)
    EXPECT_TRUE(names.count(static_cast<SettingName>(i))) << "setting " << i << " is not declared";
}

TEST(SettingsDeclaration, ANewFileWritesEachSettingAtItsDefaultWithItsRangeOrChoicesAndDefaultBeside) {
  const std::string text = newSettingsText().text();
  for (const SettingDeclaration& setting : kSettings) {
    SCOPED_TRACE(setting.key);
    // The line end in front pins the key to the start of its line, and the blanks and "# " behind
    // pin the end of the value. For the pace this is "\npace = 10  # ", 14 characters.
    const std::string start = std::string("\n") + setting.key + " = " + written(setting, defaultText(setting)) + "  # ";
    const auto at = text.find(start);
    ASSERT_NE(at, std::string::npos) << text;
    // The search for the line's end starts at at + 1 because at is itself a line end. With at =
    // 100, a start of 14 characters and the next line end at 160, the comment is the 160 - 100 -
    // 14 = 46 characters from 114.
    const std::string comment = text.substr(at + start.size(), text.find('\n', at + 1) - at - start.size());
    EXPECT_EQ(comment, settingComment(setting));
    EXPECT_TRUE(comment.ends_with("; default " + written(setting, defaultText(setting)))) << comment;
    if (setting.kind == SettingKind::WholeNumber) {
      // The two ends are looked for apart, since words may stand between them, as in "0 (silent)
      // to 10".
      const auto least = comment.find(std::to_string(setting.range.least));
      const auto most = comment.find(" to " + std::to_string(setting.range.most));
      EXPECT_TRUE(least != std::string::npos && most != std::string::npos && least < most) << comment;
    } else {
      // Each search begins past the start of the match before it, so the choices must appear in
      // their declared order.
      std::size_t from = 0;
      for (const SettingChoice& choice : setting.choices) {
        const auto found = comment.find(written(setting, choice.text), from);
        ASSERT_NE(found, std::string::npos) << choice.text << " in order, in: " << comment;
        from = found + 1;
      }
    }
    // Under its own section.
    const auto header = text.rfind("\n[", at);
    ASSERT_NE(header, std::string::npos);
    EXPECT_EQ(text.substr(header + 1, text.find('\n', header + 1) - header - 1),
              std::string("[") + setting.section + "]");
  }
}

TEST(SettingsDeclaration, TheReaderTakesWhatTheDeclarationAllowsAndRefusesOnePastIt) {
  const PlayerSettings defaults;
  for (const SettingDeclaration& setting : kSettings) {
    SCOPED_TRACE(setting.key);
    std::vector<std::string> taken, refused;
    if (setting.kind == SettingKind::WholeNumber) {
      // Both ends of a range belong to it. For a volume of 0 to 10 the values 0 and 10 are taken,
      // while -1, 11 and a number in quotes are refused.
      taken = {std::to_string(setting.range.least), std::to_string(setting.range.most)};
      refused = {std::to_string(setting.range.least - 1), std::to_string(setting.range.most + 1), "\"1\""};
    } else {
      for (const SettingChoice& choice : setting.choices) taken.push_back(written(setting, choice.text));
      refused = {setting.kind == SettingKind::Truth ? "\"true\"" : "\"\"", "1"};
    }
    for (const std::string& value : taken) {
      std::vector<SettingsLineProblem> problems;
      const PlayerSettings read = readPlayerSettings(SettingsText::parse(oneSetting(setting, value)), problems);
      EXPECT_TRUE(problems.empty()) << value;
      // Written back, the same value.
      SettingsText back;
      // The text starts empty, so the line is written anew with its comment. The "  # " in the
      // search keeps "pace = 100" from passing for "pace = 1".
      storePlayerSetting(back, read, setting.name);
      EXPECT_NE(back.text().find(std::string(setting.key) + " = " + value + "  # "), std::string::npos)
          << value << " written back as " << back.text();
    }
    for (const std::string& value : refused) {
      std::vector<SettingsLineProblem> problems;
      // The whole struct is compared, so a refused value must leave every other setting at its
      // default as well.
      EXPECT_EQ(readPlayerSettings(SettingsText::parse(oneSetting(setting, value)), problems), defaults) << value;
      ASSERT_EQ(problems.size(), 1u) << value;
      // The message must name what would be taken: the full range, or the choices, checked by the
      // last one of them.
      const std::string wants =
          setting.kind == SettingKind::WholeNumber
              ? "from " + std::to_string(setting.range.least) + " to " + std::to_string(setting.range.most)
              : written(setting, setting.choices.back().text);
      EXPECT_NE(problems[0].message.find(wants), std::string::npos) << problems[0].message;
    }
  }
}

TEST(SettingsDeclaration, TheConstantsOfTheSoundAndThePaceAreTheDeclaredOnes) {
  EXPECT_EQ(kDefaultVolume, declaredSetting(SettingName::Volume).defaultNumber);
  EXPECT_EQ(kLoudestVolume, declaredSetting(SettingName::Volume).range.most);
  EXPECT_EQ(volumeGain(declaredSetting(SettingName::Volume).range.least), 0.0f) << "the least volume is silent";
  EXPECT_EQ(kDefaultPassesPerSecond, declaredSetting(SettingName::Pace).defaultNumber);
  // Compared as lists, so the order of the sizes counts, not only which ones there are.
  std::vector<std::string> sizes;
  for (const ScreenshotSize& size : screenshotSizes()) sizes.push_back(screenshotSizeName(size));
  std::vector<std::string> declared;
  for (const SettingChoice& choice : declaredSetting(SettingName::ScreenshotSize).choices)
    declared.push_back(choice.text);
  EXPECT_EQ(sizes, declared);
  EXPECT_EQ(screenshotSizeName(ScreenshotSize{}), declaredSetting(SettingName::ScreenshotSize).defaultChoice);
}

}  // namespace
}  // namespace vx
