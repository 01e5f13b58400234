// Where the program looks for its data beside itself: the installed layout
// (games/ with share/games/voranex), the build tree's (bin/ with
// share/voranex), then the configured install folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/data_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// A folder tree to build, the search's three inputs, and the folder it should find. The name also
// becomes part of the test's name and of its scratch folder, so it must be unique and made of
// letters and digits.
struct SearchCase {
  const char* name;
  std::vector<const char*> folders;  // made under the scratch root
  std::vector<const char*> files;    // plain files where a folder might be looked for
  const char* program;               // relative to the root
  const char* besideProgram;         // as configured
  const char* installed;             // relative to the root; "" for none
  const char* found;                 // relative to the root; nullptr for none
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

// The configured path is taken from the program's folder: usr/games with ../share/games/voranex
// gives usr/share/games/voranex. In the build tree that place is missing, so share/voranex one
// level up from bin is found instead. The installed folder comes last.
const SearchCase kCases[] = {
    {"InstalledLayout",
     {"usr/games", "usr/share/games/voranex"},
     {},
     "usr/games/voranex",
     "../share/games/voranex",
     "",
     "usr/share/games/voranex"},
    {"BuildTreeLayout",
     {"build/bin", "build/share/voranex"},
     {},
     "build/bin/voranex",
     "../share/games/voranex",
     "",
     "build/share/voranex"},
    {"InstalledLayoutBeforeTheBuildTrees",
     {"usr/games", "usr/share/games/voranex", "usr/share/voranex"},
     {},
     "usr/games/voranex",
     "../share/games/voranex",
     "",
     "usr/share/games/voranex"},
    {"AnotherConfiguredLayout", {"opt/vx/bin", "opt/vx/data"}, {}, "opt/vx/bin/voranex", "../data", "", "opt/vx/data"},
    {"ConfiguredFolderWhenNothingIsBeside",
     {"moved", "usr/share/games/voranex"},
     {},
     "moved/voranex",
     "../share/games/voranex",
     "usr/share/games/voranex",
     "usr/share/games/voranex"},
    {"AFileIsNoDataFolder",
     {"usr/games", "usr/share/games"},
     {"usr/share/games/voranex", "usr/share/voranex"},
     "usr/games/voranex",
     "../share/games/voranex",
     "",
     nullptr},
    {"NothingAnywhere", {"usr/games"}, {}, "usr/games/voranex", "../share/games/voranex", "missing", nullptr},
    {"NoBesidePathConfigured", {"usr/games", "usr/share/games/voranex"}, {}, "usr/games/voranex", "", "", nullptr},
};

class DataFolderSearch : public testing::TestWithParam<SearchCase> {
 protected:
  void SetUp() override {
    // The process id and the case's name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("voranex-data-search-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(DataFolderSearch, FindsTheFirstFolderThatIsThere) {
  const SearchCase& c = GetParam();
  // Folders come before files, since opening an ofstream does not create the folders above it.
  for (const char* folder : c.folders) fs::create_directories(root / folder);
  for (const char* file : c.files) std::ofstream(root / file) << "not a folder";
  // The empty path has to stay empty: root / "" would name the scratch root itself, a folder that
  // exists.
  const fs::path installed = *c.installed != '\0' ? root / c.installed : fs::path();
  const auto found = findDataDirectory(root / c.program, c.besideProgram, installed);
  if (c.found == nullptr) {
    // The message is evaluated only when the expectation fails, so an empty result is not
    // dereferenced.
    EXPECT_FALSE(found) << *found;
  } else {
    ASSERT_TRUE(found);
    // Paths compare element by element, so the result must come back with its ".." resolved:
    // usr/games/../share would not equal usr/share.
    EXPECT_EQ(*found, root / c.found);
  }
}

// Names the tests after their cases rather than by number.
INSTANTIATE_TEST_SUITE_P(Layouts, DataFolderSearch, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SearchCase>& p) { return std::string(p.param.name); });

// With no program path the relative path has nothing to start from and is passed over. The
// temporary folder serves as an installed folder that surely exists; with that empty too, nothing
// is found.
TEST(DataFolderSearchWithoutAProgramPath, OnlyTheConfiguredFolderCounts) {
  const fs::path here = fs::temp_directory_path();
  EXPECT_EQ(findDataDirectory({}, "../share/games/voranex", here), here);
  EXPECT_FALSE(findDataDirectory({}, "../share/games/voranex", {}));
}

}  // namespace
}  // namespace vx
