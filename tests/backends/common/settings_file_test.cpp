// The settings file as a person edits it: read line by line, and a saved
// setting changes its own value and nothing else.
#include "backends/common/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "backends/common/settings.h"
#include "backends/common/settings_store.h"
#include "tests/support/file_text.h"

namespace vx {
namespace {

// Each piece `times` over.
std::string repeated(const std::string& piece, std::size_t times) {
  // Room for the whole text is taken at once, as callers ask for texts of several hundred KB.
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A line that builds 150 000 levels of tables or arrays (300 KB or more),
// deeper than the library's stack goes.
constexpr std::size_t kDeep = 150000;

// Every oddity here must outlast a save: CRLF line ends, uneven blanks, an unknown key, an
// indented comment, and a last line without a line end. The name volume stands in two sections, so
// a lookup that ignored the section would be found out.
constexpr const char* kEdited =
    "# my own notes\r\n"
    "\r\n"
    "[sound]\r\n"
    "   volume=3      # quieter at night\r\n"
    "colour-of-the-sky = \"blue\"   # a key the program does not know\r\n"
    "\t# an indented comment\r\n"
    "[window]\r\n"
    "pace    =  20\r\n"
    "[mine]\r\n"
    "volume = 9\r\n"
    "list = [ \"a\" ,\"b\" ]  # odd spacing in a list";

// Each case parses the text afresh and makes one change. The expected text is the original with
// one piece replaced, so a stray change anywhere else in the file fails the comparison.
TEST(SettingsText, ChangingOneSettingChangesOnlyItsValue) {
  struct Case {
    const char* section;
    const char* name;
    SettingValue value;
    std::string from, to;  // the one piece of the text that changes
  };
  const std::string text = kEdited;
  // The blanks around a value are part of the pieces and must stay, but those inside it go with
  // it: the oddly spaced list is written anew as ["Keypad 8", "Up"], with the two blanks before
  // its comment kept.
  const Case cases[] = {
      {"sound", "volume", std::int64_t{8}, "   volume=3      #", "   volume=8      #"},
      {"window", "pace", std::int64_t{0}, "pace    =  20\r\n", "pace    =  0\r\n"},
      {"mine", "list", std::vector<std::string>{"Keypad 8", "Up"}, "[ \"a\" ,\"b\" ]  #", "[\"Keypad 8\", \"Up\"]  #"},
      {"sound", "colour-of-the-sky", std::string("grey \"dark\""), "\"blue\"   #", "\"grey \\\"dark\\\"\"   #"},
      // Not in the file: added after the last setting of its section, in the
      // file's line ends, with its comment.
      {"window", "fullscreen", true, "pace    =  20\r\n", "pace    =  20\r\nfullscreen = true  # why\r\n"},
      {"sound", "mute", false, "\"blue\"   # a key the program does not know\r\n",
       "\"blue\"   # a key the program does not know\r\nmute = false  # why\r\n"},
  };
  for (const Case& c : cases) {
    SettingsText settings = SettingsText::parse(text);
    EXPECT_TRUE(settings.problems().empty()) << c.name;
    // The comment "why" is handed over in each case but shows up only on added lines. A line that
    // can be read keeps its own comment, and pace, which has none, gets none.
    settings.set(c.section, c.name, c.value, "why");
    std::string expected = text;
    const auto at = expected.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    expected.replace(at, c.from.size(), c.to);
    EXPECT_EQ(settings.text(), expected) << c.name;
    // And it reads back as set, the rest as it was.
    const SettingsText again = SettingsText::parse(settings.text());
    ASSERT_TRUE(again.find(c.section, c.name)) << c.name;
    EXPECT_EQ(again.find(c.section, c.name)->value, c.value) << c.name;
    // No case sets this one, though [sound] has a volume too: names are told apart by their
    // section.
    EXPECT_EQ(again.find("mine", "volume")->value, SettingValue(std::int64_t{9})) << c.name;
  }
}

TEST(SettingsText, ANewSectionGoesAtTheEndAndAFileWithoutALastLineEndGetsOne) {
  // The unfinished last line is ended first, then a blank line sets off the new section. In the
  // empty text below, the header comes first with no blank line before it.
  SettingsText settings = SettingsText::parse("a = 1");
  settings.set("keys", "dive", std::vector<std::string>{"8"});
  EXPECT_EQ(settings.text(), "a = 1\n\n[keys]\ndive = [\"8\"]\n");
  SettingsText empty = SettingsText::parse("");
  empty.set("sound", "volume", std::int64_t{7}, "0 to 10");
  EXPECT_EQ(empty.text(), "[sound]\nvolume = 7  # 0 to 10\n");
}

TEST(SettingsText, ADamagedLineIsToldWithItsNumberAndTheRestStands) {
  struct Case {
    std::string line;
    const char* told;  // a piece of the problem's text
  };
  const Case cases[] = {
      {"volume = 1x", "volume = 1x"},
      {"volume = [\"8\",", "array"},
      {"volume = \"\x01\xff\"", "\\x01\\xFF"},  // shown printable
      {"volume = 1\xc3\xa9", "volume = 1\\xC3\\xA9"},
      {"volume = 1 pace = 2", "volume = 1 pace = 2"},
      {"volume = [1, 2]", "list of texts"},
      {"volume = { a = 1 }", "not a value"},
      {"[[sound]]", "not a [section] header"},
      {"volume = 7", "given on line 2 already"},
      // Deeper than the library's stack goes, refused unread.
      {repeated("a.", kDeep) + "a = 1", "nests deeper than a setting"},
      {repeated("\"a\" . 'b'.", kDeep / 2) + "c = 1", "nests deeper than a setting"},
      {"[" + repeated("a.", kDeep) + "a]", "not a [section] header"},
      {"[[" + repeated("a.", kDeep) + "a]]", "not a [section] header"},
      {"volume = " + repeated("{a=", kDeep) + "1" + repeated("}", kDeep), "nests deeper"},
      {"volume = {" + repeated("a.", kDeep) + "a = 1}", "nests deeper"},
      {"volume = " + repeated("[", kDeep) + repeated("]", kDeep), "nests deeper"},
      {"volume = [{" + repeated("a.", kDeep) + "a = 1}]", "nests deeper"},
      // A multi-line string may end in up to five quotes: the keys after it
      // are keys all the same.
      {R"(volume = {b = """x"""", )" + repeated("a.", kDeep) + "a=1}", "nests deeper"},
      // One level deeper than the settings is refused the same way.
      {"[sound.more]", "not a [section] header"},
      {R"(volume = [["8"]])", "nests deeper"},
      {"a.b.c = 1", "nests deeper"},
      {"volume = nan", "no setting takes nan or inf"},
      {"volume = inf", "no setting takes nan or inf"},
      {"volume = -inf", "no setting takes nan or inf"},
      {"volume = +nan", "no setting takes nan or inf"},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters, since some of these lines run to hundreds of KB.
    SCOPED_TRACE(c.line.substr(0, 60));
    const std::string text = std::string("[sound]\nvolume = 4\n") + c.line + "\nmute = true\n";
    const SettingsText settings = SettingsText::parse(text);
    ASSERT_EQ(settings.problems().size(), 1u);
    EXPECT_EQ(settings.problems()[0].line, 3);
    const std::string& told = settings.problems()[0].message;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    // However long the damaged line is, the message quotes no more than a short piece of it.
    EXPECT_LT(told.size(), 400u) << told;
    // Only 0x20 to 0x7E may appear. A byte above that fails whether char is signed (it is
    // negative) or unsigned (it is too large).
    EXPECT_TRUE(std::all_of(told.begin(), told.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; })) << told;
    EXPECT_EQ(settings.find("sound", "volume")->value, SettingValue(std::int64_t{4}));
    // Found under sound even after a damaged header, so such a header opens no new section.
    EXPECT_EQ(settings.find("sound", "mute")->value, SettingValue(true));
    // Compared inside EXPECT_TRUE so that a failure does not print both texts in full.
    EXPECT_TRUE(settings.text() == text) << "read alone, nothing changes";
  }
  // A name given twice is told printable, whatever its quotes hold.
  const SettingsText twice = SettingsText::parse("\"\\u0007\" = 1\n\"\\u0007\" = 2\n");
  ASSERT_EQ(twice.problems().size(), 1u);
  EXPECT_EQ(twice.problems()[0].message, "\\x07 is given on line 1 already; this line is not used");
}

TEST(SettingsText, CharactersBeyondAsciiAreReadWithoutFaultWhereverTheyStand) {
  // Between U+00A1 and U+3057 most characters once led the TOML library into
  // undefined behaviour where it looks for blanks (the sanitizers catch it).
  struct Case {
    const char* line;
    bool readable;
  };
  // Characters beyond ASCII are readable within strings and comments, and make the line a problem
  // as part of a bare key, between the parts or after a backslash in a string. The literal ending
  // in "e" is split because a hexadecimal escape in C++ takes all the hex digits after it, and
  // would take the e too.
  const Case cases[] = {
      {"\xc2\xa1volume = 1", false},
      {"volume\xc3\xa9 = 1", false},
      {"volume =\xe1\x9a\x80 1", false},
      {"volume = 1\xe2\x80\x80", false},
      {"volume = [\xe3\x80\x81\"a\"]", false},
      {"\xe3\x80\x80", false},
      {"volume = 1  # cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
       "e",
       true},
      {"volume = \"caf\xc3\xa9\"", true},
      {"volume = \"\"\"\\\xc2\xa1\"\"\"", false},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("[sound]\n") + c.line + "\nmute = true\n";
    const SettingsText settings = SettingsText::parse(text);
    EXPECT_EQ(settings.find("sound", "volume").has_value(), c.readable) << c.line;
    EXPECT_EQ(settings.problems().empty(), c.readable) << c.line;
    // The line after an unreadable one is still read, under the same section.
    EXPECT_TRUE(settings.find("sound", "mute")) << c.line;
    EXPECT_EQ(settings.text(), text);
  }
  // A value set on a line with such characters keeps them where they are.
  SettingsText settings = SettingsText::parse("volume = 1  # cr\xc3\xa8me\n");
  // The empty section name means the lines before the first header.
  settings.set("", "volume", std::int64_t{2});
  EXPECT_EQ(settings.text(), "volume = 2  # cr\xc3\xa8me\n");
}

TEST(SettingsText, ADamagedLineOfTheSettingSavedGivesWayToTheNewValue) {
  // The line gives no value, yet it is still known as the line of volume: the save replaces it
  // where it stands, not adding a second one. Unlike on a readable line, its old comment goes too,
  // and the one handed over takes its place.
  SettingsText settings = SettingsText::parse("[sound]\r\nvolume = 1x  # loud\r\nmute = true\r\n");
  ASSERT_FALSE(settings.find("sound", "volume"));
  settings.set("sound", "volume", std::int64_t{5}, "0 to 10");
  EXPECT_EQ(settings.text(), "[sound]\r\nvolume = 5  # 0 to 10\r\nmute = true\r\n");
  // A value that is valid TOML but that no setting takes, such as nan, gives way in the same
  // manner.
  SettingsText refused = SettingsText::parse("[window]\npace = nan  # fast\n");
  refused.set("window", "pace", std::int64_t{20}, "passes a second");
  EXPECT_EQ(refused.text(), "[window]\npace = 20  # passes a second\n");
}

TEST(PlayerSettings, EachSettingIsReadWithinItsRangeElseItsDefaultStandsAndTheLineIsTold) {
  struct Case {
    const char* line;
    bool told;
  };
  const PlayerSettings defaults;
  // A case that is not told must give a value other than the default, or the check that the
  // settings differ from the defaults fails. The refused ones are either out of range or of the
  // wrong type: a number in quotes, a 1 for a truth, a bare false where the setting takes texts.
  const Case cases[] = {
      {"[sound]\nvolume = 0", false},
      {"[sound]\nvolume = 11", true},
      {"[sound]\nvolume = \"7\"", true},
      {"[sound]\nmute = 1", true},
      {"[window]\npace = -1", true},
      {"[window]\npace = 1000", false},
      {"[window]\nscaling = \"whole\"", false},
      {"[window]\nscaling = \"best\"", true},
      {"[window]\nscreenshot-size = \"320x200\"", false},
      {"[window]\nscreenshot-size = \"1280x720\"", true},
      {"[keyboard]\nkeyboard = \"period\"", false},
      {"[sound]\nspeaker-filter = false", true},
      {"[sound]\nspeaker-filter = \"off\"", false},
  };
  for (const Case& c : cases) {
    std::vector<SettingsLineProblem> problems;
    const PlayerSettings read = readPlayerSettings(SettingsText::parse(c.line), problems);
    EXPECT_EQ(problems.size(), c.told ? 1u : 0u) << c.line;
    if (c.told) {
      EXPECT_EQ(read, defaults) << c.line;
      EXPECT_EQ(problems[0].line, 2) << c.line;
    } else {
      EXPECT_NE(read, defaults) << c.line;
    }
  }
}

TEST(PlayerSettings, ANewFileHoldsEveryDefaultAndReadsBackToThemWithoutAProblem) {
  const SettingsText fresh = newSettingsText();
  std::vector<SettingsLineProblem> problems;
  EXPECT_EQ(readPlayerSettings(SettingsText::parse(fresh.text()), problems), PlayerSettings{});
  EXPECT_TRUE(problems.empty());
  // Every setting written, and each one changed reads back changed.
  PlayerSettings changed;
  // Each value here differs from its default. A setting that was not stored, or not read, would
  // come back at its default and make the comparison fail.
  changed.volume = 2;
  changed.mute = true;
  changed.pace = 0;
  changed.fullscreen = true;
  changed.scaling = ScalingMode::WholeMultiples;
  changed.periodKeyboard = true;
  changed.speakerFilter = false;
  changed.screenshotSize = {320, 200};
  changed.pauseOnFocusLoss = false;
  SettingsText text = SettingsText::parse(fresh.text());
  // Each call stores only the setting it names, so a setting added to PlayerSettings needs its
  // name here and a changed value above.
  for (const SettingName name :
       {SettingName::Volume, SettingName::Mute, SettingName::Pace, SettingName::Fullscreen, SettingName::Scaling,
        SettingName::Keyboard, SettingName::SpeakerFilter, SettingName::ScreenshotSize, SettingName::PauseOnFocusLoss})
    storePlayerSetting(text, changed, name);
  EXPECT_EQ(readPlayerSettings(SettingsText::parse(text.text()), problems), changed);
  EXPECT_TRUE(problems.empty());
  // Parsing a text and writing it out without a change gives the same bytes.
  EXPECT_EQ(SettingsText::parse(text.text()).text(), text.text());
  EXPECT_NE(fresh.text().find("# 0 (silent) to 10"), std::string::npos);
}

TEST(SettingsStore, ItsProblemsAreToldOnceWithTheFileAndLineAndASavedSettingKeepsTheRest) {
  // The process number keeps test runs at the same time out of each other's folder. What an
  // earlier run may have left under that name is removed before the folder is made.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voranex-settings-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "voranex.conf";
  // Two lines fail at different stages: 99 is read but lies outside the range, while a bare maybe
  // is no TOML value at all. Both are told, in the order of the file.
  const std::string edited = "# mine\n[sound]\nvolume = 99\nmute = maybe\n[window]\npace = 20  # fast\n";
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the store reads it.
  std::ofstream(file, std::ios::binary) << edited;
  std::vector<std::string> told;
  SettingsStore store(file, [&](const std::string& message) { told.push_back(message); });
  ASSERT_EQ(told.size(), 2u);
  // rfind with position 0 tries only the start of the text, so a result of 0 means that the
  // message begins with this piece.
  EXPECT_EQ(told[0].rfind(file.string() + " line 3: volume takes a whole number from 0 to 10, not 99", 0), 0u)
      << told[0];
  EXPECT_EQ(told[1].rfind(file.string() + " line 4: cannot be read", 0), 0u) << told[1];
  EXPECT_EQ(store.linesToldSummary(), "voranex.conf: lines 3, 4 not used (see standard error)");
  EXPECT_EQ(store.saved().pace, 20);
  EXPECT_EQ(store.saved().volume, PlayerSettings{}.volume);
  // Starts from what the store holds and changes one field. The volume in it is the default, yet
  // "volume = 99" stays in the file, since save writes only the setting it is given.
  PlayerSettings changed = store.saved();
  changed.pace = 30;
  store.save(changed, SettingName::Pace);
  std::ifstream in(file, std::ios::binary);
  const std::string after{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(after, "# mine\n[sound]\nvolume = 99\nmute = maybe\n[window]\npace = 30  # fast\n");
  EXPECT_EQ(told.size(), 2u) << "saving tells nothing again";
  std::filesystem::remove_all(folder);
}

TEST(SettingsText, BracketsDotsAndQuotesWithinStringsAndCommentsAreNoNesting) {
  struct Case {
    const char* line;
    SettingValue value;
  };
  using Texts = std::vector<std::string>;
  const Case cases[] = {
      {R"(dive = ["[", "]", "{", "Keypad ."]  # [[[ {{{ a.b.c)", Texts{"[", "]", "{", "Keypad ."}},
      {R"(dive = """[[[[{{{{a.b.c""")", std::string("[[[[{{{{a.b.c")},
      {R"(dive = '''[[[["""''')", std::string(R"([[[[""")")},
      {R"(dive = """[[""""")", std::string(R"([["")")},
      {R"(dive = '''[['''')", std::string("[['")},
      {R"(dive = "\"[[[\\")", std::string(R"("[[[\)")},
      {R"(dive = '[[[\')", std::string(R"([[[\)")},
      {"dive = 1.5", 1.5},
      {R"("a.b.c" = ['[[[', "]]]"])", Texts{"[[[", "]]]"}},
      {"'a.b.c' = true", true},
      {"dive = [] # ]]]]]]", Texts{}},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("[keys]\n") + c.line + "\n";
    const SettingsText settings = SettingsText::parse(text);
    // The message is put together only when the check fails, so problems()[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(settings.problems().empty()) << c.line << ": " << settings.problems()[0].message;
    // The name is taken from the text itself, as the cases use different ones. A quoted "a.b.c"
    // must count as one name, not as three levels.
    const std::vector<std::string> names = settings.names("keys");
    ASSERT_EQ(names.size(), 1u) << c.line;
    EXPECT_EQ(settings.find("keys", names[0])->value, c.value) << c.line;
  }
  // Quoted, a header may hold dots.
  EXPECT_TRUE(SettingsText::parse("[ \"a.b\" ]\nx = 1\n").find("a.b", "x"));
}

TEST(SettingsText, ManyNamesAreEachFoundAndEachOneGivenAgainIsAProblemOfItsLine) {
  // Enough names to make a slow lookup show: comparing each name with all those before it would
  // take about five billion comparisons.
  constexpr int kNames = 100000;
  std::string text = "[keys]\n";
  for (int i = 0; i < kNames; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  text += "k7=0\n[window]\npace=3\n";
  SettingsText settings = SettingsText::parse(text);
  ASSERT_EQ(settings.problems().size(), 1u);
  EXPECT_EQ(settings.problems()[0].line, kNames + 2);
  EXPECT_EQ(settings.problems()[0].message, "k7 is given on line 9 already; this line is not used");
  EXPECT_EQ(settings.names("keys").size(), static_cast<std::size_t>(kNames));
  // The first, the middle and the last name, and k7, whose first value and line must stand in
  // spite of the repeat.
  for (const int i : {0, 7, kNames / 2, kNames - 1}) {
    const auto found = settings.find("keys", "k" + std::to_string(i));
    ASSERT_TRUE(found) << i;
    EXPECT_EQ(found->line, i + 2);
    EXPECT_EQ(found->value, SettingValue(std::int64_t{i}));
  }
  // A line added moves the lines after it: each is found where it now is.
  settings.set("keys", "k-new", std::int64_t{1});
  settings.set("", "top", std::int64_t{1});
  EXPECT_EQ(settings.find("", "top")->line, 1);
  EXPECT_EQ(settings.find("keys", "k0")->line, 3);
  EXPECT_EQ(settings.find("keys", "k-new")->line, kNames + 4);
  EXPECT_EQ(settings.find("window", "pace")->line, kNames + 6);
  // The numbers kept up to date through the two changes must agree with those of a fresh reading.
  const SettingsText again = SettingsText::parse(settings.text());
  EXPECT_EQ(again.find("window", "pace")->line, kNames + 6);
  EXPECT_EQ(again.find("keys", "k-new")->value, SettingValue(std::int64_t{1}));
}

// A settings file of its own in a folder of its own, gone at the end.
class SettingsFileOnDisk : public ::testing::Test {
 protected:
  // The test's name is part of the folder's, so tests of this fixture running side by side in
  // processes or one after another do not meet.
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("voranex-settings-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Only the path: the test itself writes the file, and folder_ is set by SetUp, not before.
  std::filesystem::path file() const { return folder_ / "voranex.conf"; }

 private:
  std::filesystem::path folder_;
};

TEST_F(SettingsFileOnDisk, AHostileFileIsToldInAFewLinesAndTheSettingsItGivesRightStand) {
  struct Case {
    const char* what;
    std::string lines;        // between [window] pace = 20 and [sound] mute = true
    std::size_t told;         // lines told
    std::string first, last;  // how the first and the last one told go on after the file's name
  };
  std::string distinct;
  for (int i = 0; i < 100000; ++i) distinct += "k" + std::to_string(i) + "=1\n";
  const std::size_t oneByOne = SettingsStore::kProblemsToldOneByOne;
  const Case cases[] = {
      {"a deep dotted key", repeated("a.", kDeep) + "a = 1\n", 1, " line 3: cannot be read", " line 3: cannot be read"},
      {"a deep header", "[" + repeated("a.", kDeep) + "a]\n", 1, " line 3: cannot be read", " line 3: cannot be read"},
      {"pace given 100 000 times more", repeated("pace = 30\n", 100000), oneByOne + 1,
       " line 3: pace is given on line 2 already", " lines 13 to 100002: 99990 more problems not told one by one"},
      {"100 000 lines that cannot be read", repeated("p=3 3\n", 100000), oneByOne + 1, " line 3: cannot be read",
       " lines 13 to 100002: 99990 more problems not told one by one"},
      {"eleven problems", repeated("pace = nan\n", 11), oneByOne + 1, " line 3: cannot be read",
       " line 13: 1 more problem not told one by one"},
      {"100 000 names", distinct, 0, "", ""},
  };
  for (const Case& c : cases) {
    const std::string bytes = "[window]\npace = 20\n" + c.lines + "[sound]\nmute = true\n";
    std::ofstream(file(), std::ios::binary) << bytes;
    std::vector<std::string> told;
    SettingsStore store(file(), [&](const std::string& message) { told.push_back(message); });
    // The first pace given stands, whatever the repeats after it say.
    EXPECT_EQ(store.saved().pace, 20) << c.what;
    EXPECT_TRUE(store.saved().mute) << c.what;
    EXPECT_TRUE(store.text().text() == bytes) << c.what;
    ASSERT_EQ(told.size(), c.told) << c.what;
    if (c.told > 0) {
      EXPECT_EQ(told.front().rfind(file().string() + c.first, 0), 0u) << told.front();
      EXPECT_EQ(told.back().rfind(file().string() + c.last, 0), 0u) << told.back();
    }
    // What the window tells later is counted on with the rest.
    store.tellLines({{1, "one more"}});
    ASSERT_EQ(told.size(), c.told + 1) << c.what;
    EXPECT_EQ(told.back(), file().string() + (c.told > oneByOne ? " line 1: 1 more problem not told one by one"
                                                                : " line 1: one more"));
    // And a setting saved changes its line only.
    PlayerSettings changed = store.saved();
    changed.mute = false;
    store.save(changed, SettingName::Mute);
    std::string expected = bytes;
    // The last match is the one in the closing [sound] section; 11 is the length of "mute = true".
    expected.replace(expected.rfind("mute = true"), 11, "mute = false");
    EXPECT_TRUE(test::readFile(file()) == expected) << c.what;
  }
}

}  // namespace
}  // namespace vx
