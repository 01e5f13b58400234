/*
 * Puts settings text through parsePageSettings and compares both halves of the result, the
 * settings and the list of problems. A faulty line has to be reported by number and reason while
 * the good lines around it still take effect. The later tests tie the volume to its declared range
 * and default, check how a long line is quoted, and feed formatPageSettings output back to the
 * parser.
 */
#include "backends/web/page_settings.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct SettingsCase {
  const char* text;
  // An empty {} in the table means PageSettings' own defaults, so a rejected line must leave them
  // untouched.
  PageSettings settings;
  // Compared whole and in line order, so a reworded message fails here too.
  std::vector<std::string> problems;
};

TEST(PageSettings, ReadsWhatItUnderstandsAndNamesTheRest) {
  const SettingsCase cases[] = {
      {"", {}, {}},
      {"volume = 3\nmuted = yes\n", {3, true}, {}},
      {"  volume=0\r\n# muted = yes\r\n\r\nmuted=no", {0, false}, {}},
      {"volume = 10\nvolume = 4\n", {4, false}, {}},  // the last one counts
      {"volume = 11\n", {}, {"line 1 (volume = 11): the volume is a whole number from 0 to 10"}},
      {"volume = -1\nvolume = 2x\nvolume =\n",
       {},
       {"line 1 (volume = -1): the volume is a whole number from 0 to 10",
        "line 2 (volume = 2x): the volume is a whole number from 0 to 10",
        "line 3 (volume =): the volume is a whole number from 0 to 10"}},
      {"muted = maybe\nvolume = 5\n", {5, false}, {"line 1 (muted = maybe): muted is yes or no"}},
      {"loudness = 3\n", {}, {"line 1 (loudness = 3): no such setting"}},
      {"volume 3\n", {}, {"line 1 (volume 3): not a setting (name = value)"}},
      {"x\x01y\n", {}, {"line 1 (x?y): not a setting (name = value)"}},
      {"volume = 1\x1Amuted = yes\n", {1, false}, {}},  // Ctrl-Z ends the text
  };
  for (const SettingsCase& c : cases) {
    const PageSettingsRead read = parsePageSettings(c.text);
    EXPECT_EQ(read.settings, c.settings) << c.text;
    EXPECT_EQ(read.problems, c.problems) << c.text;
  }
}

TEST(PageSettings, TheVolumeIsTakenInTheDeclaredRangeAndStartsAtTheDeclaredDefault) {
  const WholeRange range = declaredRange(SettingName::Volume);
  // Built from the declared range, whereas the table above spells out 0 to 10; a new range means
  // editing those rows.
  const std::string told =
      "the volume is a whole number from " + std::to_string(range.least) + " to " + std::to_string(range.most);
  // Both ends and their outer neighbours: for 0 to 10 these are 0, 10, -1 and 11.
  for (const int volume : {range.least, range.most, range.least - 1, range.most + 1}) {
    const std::string line = "volume = " + std::to_string(volume);
    const PageSettingsRead read = parsePageSettings(line + "\n");
    if (range.holds(volume)) {
      EXPECT_EQ(read.settings.volume, volume);
      EXPECT_TRUE(read.problems.empty()) << line;
    } else {
      EXPECT_EQ(read.settings, PageSettings{});
      EXPECT_EQ(read.problems, std::vector<std::string>{"line 1 (" + line + "): " + told});
    }
  }
  EXPECT_EQ(PageSettings{}.volume, declaredDefault(SettingName::Volume));
  EXPECT_EQ(PageSettings{}.muted, declaredTruth(SettingName::Mute));
}

TEST(PageSettings, ALongFaultyLineIsShownCutShort) {
  const PageSettingsRead read = parsePageSettings(std::string(100, 'v') + "\n");
  // Fatal, because problems[0] below must exist.
  ASSERT_EQ(read.problems.size(), 1u);
  // Of the 100 characters the first 40 are quoted, then three dots.
  EXPECT_EQ(read.problems[0], "line 1 (" + std::string(40, 'v') + "...): not a setting (name = value)");
}

TEST(PageSettings, WhatIsWrittenReadsBackTheSame) {
  // The defaults, then each end of the volume range with a different mute state.
  for (const PageSettings settings : {PageSettings{}, PageSettings{0, true}, PageSettings{10, false}}) {
    const PageSettingsRead read = parsePageSettings(formatPageSettings(settings));
    EXPECT_EQ(read.settings, settings);
    EXPECT_TRUE(read.problems.empty());
  }
}

}  // namespace
}  // namespace vx
