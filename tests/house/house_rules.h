#pragma once
// The rules of the house, checked over source text: which folder may include
// which, where SDL may appear, that a file that calls an operation includes
// the header that declares it (rather than getting it by accident through
// another header), and that every field of the game's state is dumped.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vx::house {

struct SourceFile {
  std::string path;  // relative to the root, with '/' separators
  std::string text;
};

// Every .h and .cpp under the code folders of `root` (tests excluded).
std::vector<SourceFile> readCodeTree(const std::filesystem::path& root);

// Folder -> the folders whose headers it may include.
const std::map<std::string, std::set<std::string>>& includeTable();

// The folder a file belongs to for the include rules: "backends/sdl",
// "flight", "tools" (for every tools/ subfolder), ...
std::string ruleFolder(const std::string& path);

// One message per include that the table of allowed folders forbids, per
// SDL include outside the window backend, and per system header beyond the
// C++ standard library's that its folder's list does not hold (the game's
// folders and the machine have none).
std::vector<std::string> includeViolations(const std::vector<SourceFile>& files);

// One message per field of a state struct (game/*_state.h) that its
// describe() does not name, or names under another name; per state struct
// without a describe() that is not kept for the run alone; and per state
// member of Game whose describe() Game::describeState does not call. A field
// added and not dumped is reported.
std::vector<std::string> undumpedFields(const std::vector<SourceFile>& files);

// One message per file that calls a free function declared in a header of the
// tree without including that header.
std::vector<std::string> undeclaredUses(const std::vector<SourceFile>& files);

}  // namespace vx::house
