#include "tests/house/house_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace vx::house {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kCodeFolders = {"app",      "game",   "video",   "shell", "flight",  "instruments",
                                               "map",      "combat", "carrier", "sound", "machine", "platform",
                                               "backends", "tools",  "bench",   "data"};

using FolderSet = std::set<std::string>;

FolderSet with(FolderSet set, std::initializer_list<std::string> more) {
  set.insert(more);
  return set;
}

// Below the game: the period machine includes nothing but itself, the seam
// only the machine, and every backend the seam and the pieces they share.
const FolderSet kSeam = {"platform", "machine"};
const FolderSet kBackend = with(kSeam, {"backends/common"});

// Folder -> the folders whose headers it may include. The subsystems are
// layered as they are measured: each names the ones it calls, and the table
// has no loop (a test below walks it).
const std::map<std::string, FolderSet>& mayInclude() {
  static const std::map<std::string, FolderSet> table = {
      {"machine", {}},
      {"platform", {"machine"}},
      {"backends/common", kSeam},
      {"backends/headless", kBackend},
      {"backends/sdl", kBackend},
      {"backends/web", kBackend},
      {"video", {"machine"}},
      {"game", kSeam},
      {"sound", with(kSeam, {"game"})},
      {"map", with(kSeam, {"game", "instruments"})},
      {"instruments", with(kSeam, {"game", "video"})},
      {"carrier", with(kSeam, {"game", "video", "sound", "instruments", "flight"})},
      {"combat", with(kSeam, {"game", "video", "sound", "instruments", "map"})},
      {"flight", with(kSeam, {"game", "video", "sound", "instruments", "map", "combat"})},
      // The main loop and its key dispatch call into every subsystem.
      {"flight/loop", with(kSeam, {"game", "video", "sound", "instruments", "map", "combat", "carrier", "flight"})},
      {"shell",
       with(kSeam, {"game", "video", "sound", "instruments", "map", "combat", "carrier", "flight", "flight/loop"})},
      {"app", with(kBackend, {"game", "shell", "backends/headless", "backends/sdl", "backends/web"})},
      // Tools see the game's data only through the data headers (below).
      {"tools", with(kBackend, {"tools"})},
      {"bench", with(kSeam, {"game", "video", "sound", "instruments", "map", "combat", "carrier", "flight",
                             "flight/loop", "shell", "bench", "tests", "tests/support"})},
      {"data", {}},
  };
  return table;
}

// The generated data, as the rest of the tree may reach it.
const std::set<std::string> kDataHeaders = {"video/video_tables.h", "instruments/instrument_tables_text.h",
                                            "instruments/digit_paths_data.h", "machine/font.h"};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct Include {
  int line;
  std::string target;
  bool angled;
};

std::vector<Include> includesOf(const std::string& text) {
  static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    if (std::regex_search(line, m, pattern)) out.push_back({number, m[2].str(), m[1].str() == "<"});
  }
  return out;
}

// The text with comments, string and character literals blanked out, so that
// names in them are not taken for calls. Line breaks stay.
std::string codeOnly(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, String, Char, Raw } state = Code;
  std::string rawEnd;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && next == '/')
          state = Line, out[i] = ' ';
        else if (c == '/' && next == '*')
          state = Block, out[i] = ' ';
        else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(out[i - 1])))) {
          const auto open = out.find('(', i);
          if (open == std::string::npos) break;
          rawEnd = ")" + out.substr(i + 2, open - i - 2) + "\"";
          state = Raw;
        } else if (c == '"')
          state = String;
        else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1]))))
          state = Char;
        break;
      case Line:
        if (c == '\n')
          state = Code;
        else
          out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          ++i;
          state = Code;
        } else if (c != '\n')
          out[i] = ' ';
        break;
      case String:
      case Char:
        if (c == '\\') {
          out[i] = ' ';
          if (i + 1 < out.size() && out[i + 1] != '\n') out[++i] = ' ';
        } else if ((state == String && c == '"') || (state == Char && c == '\''))
          state = Code;
        else if (c != '\n')
          out[i] = ' ';
        break;
      case Raw:
        if (out.compare(i, rawEnd.size(), rawEnd) == 0) {
          i += rawEnd.size() - 1;
          state = Code;
        } else if (c != '\n')
          out[i] = ' ';
        break;
    }
  }
  return out;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Free functions a header declares at namespace level (the tree's headers do
// not indent inside a namespace, so a declaration starts a line).
std::set<std::string> declaredFunctions(const std::string& header) {
  static const std::regex declaration(
      R"(^(?:(?:inline|constexpr|static|\[\[nodiscard\]\])\s+)*(?:const\s+)?[A-Za-z_][\w:<>,]*(?:\s*[*&])?\s+[*&]?([a-z]\w*)\s*\()");
  static const std::set<std::string> notTypes = {"return", "else", "using", "namespace", "typedef", "case"};
  std::set<std::string> out;
  std::istringstream in(codeOnly(header));
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, declaration)) continue;
    const std::string first = line.substr(0, line.find_first_of(" \t"));
    if (notTypes.count(first) != 0 || m[1].str() == "operator") continue;
    out.insert(m[1].str());
  }
  return out;
}

// Whether the name ending just before `pos` is declared rather than called:
// a type name or '*' / '&' stands before it ("void f(", "Game& f(").
bool declares(const std::string& code, std::size_t pos) {
  static const std::set<std::string> keywords = {"return", "else", "case", "throw", "new", "delete", "co_return", "do"};
  if (pos == 0) return false;
  const char p = code[pos - 1];
  if (p == '*' || p == '&') {
    // "a & f(" and "x * f(" are expressions; only a type stands right before them.
    std::size_t q = pos - 1;
    while (q > 0 && (code[q - 1] == '*' || code[q - 1] == '&')) --q;
    return q > 0 && (isWordChar(code[q - 1]) || code[q - 1] == '>');
  }
  if (p == '>') return true;  // a template type: "std::string_view f("
  if (!isWordChar(p)) return false;
  std::size_t start = pos;
  while (start > 0 && isWordChar(code[start - 1])) --start;
  return keywords.count(code.substr(start, pos - start)) == 0;
}

// Names called in the text: an identifier followed by '(' that is not a
// member access or qualified by another scope than vx.
std::set<std::string> calledNames(const std::string& code) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < code.size();) {
    if (!isWordChar(code[i]) || (i > 0 && isWordChar(code[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < code.size() && isWordChar(code[end])) ++end;
    std::size_t after = end;
    while (after < code.size() && (code[after] == ' ' || code[after] == '\t')) ++after;
    if (after < code.size() && code[after] == '(' && !std::isdigit(static_cast<unsigned char>(code[i]))) {
      std::size_t before = i;
      while (before > 0 && (code[before - 1] == ' ' || code[before - 1] == '\t')) --before;
      const char p = before > 0 ? code[before - 1] : '\n';
      const bool member = p == '.' || (p == '>' && before > 1 && code[before - 2] == '-');
      const bool qualified = p == ':' && !(before >= 4 && code.compare(before - 4, 4, "vx::") == 0);
      if (!member && !qualified && !declares(code, before)) out.insert(code.substr(i, end - i));
    }
    i = end;
  }
  return out;
}

}  // namespace

const std::map<std::string, std::set<std::string>>& includeTable() { return mayInclude(); }

std::vector<SourceFile> readCodeTree(const fs::path& root) {
  std::vector<SourceFile> files;
  for (const auto& folder : kCodeFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
    }
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

std::string ruleFolder(const std::string& path) {
  for (const char* top : {"tools/", "bench/", "app/", "data/", "tests/"})
    if (startsWith(path, top)) return std::string(top, std::char_traits<char>::length(top) - 1);
  // A backend's own subfolders belong to it.
  if (startsWith(path, "backends/")) {
    const auto slash = path.find('/', std::char_traits<char>::length("backends/"));
    if (slash != std::string::npos) return path.substr(0, slash);
  }
  return folderOf(path);
}

std::vector<std::string> includeViolations(const std::vector<SourceFile>& files) {
  std::vector<std::string> out;
  for (const auto& file : files) {
    const std::string folder = ruleFolder(file.path);
    for (const auto& inc : includesOf(file.text)) {
      const std::string where = file.path + ":" + std::to_string(inc.line) + " includes " + inc.target;
      if (inc.angled) {
        if (startsWith(inc.target, "SDL") && folder != "backends/sdl")
          out.push_back(where + ": SDL belongs to backends/sdl/ alone");
        continue;
      }
      if (startsWith(inc.target, "data/")) {
        out.push_back(where + ": data is reached through its generated headers");
        continue;
      }
      if (kDataHeaders.count(inc.target) != 0 && folder != "backends/sdl") continue;
      const std::string target = ruleFolder(inc.target);
      if (target == folder || (folder.empty() && target.empty())) continue;
      const auto rule = mayInclude().find(folder);
      if (rule == mayInclude().end()) {
        if (folder != "tests") out.push_back(file.path + ": its folder " + folder + " has no include rule");
        continue;
      }
      if (rule->second.count(target) == 0) out.push_back(where + ": " + folder + "/ may not include " + target + "/");
    }
  }
  return out;
}

std::vector<std::string> undeclaredUses(const std::vector<SourceFile>& files) {
  // Name -> the headers that declare it; a name declared twice is ambiguous
  // and left out.
  std::map<std::string, std::set<std::string>> declaredIn;
  for (const auto& file : files)
    if (file.path.size() > 2 && file.path.compare(file.path.size() - 2, 2, ".h") == 0)
      for (const auto& name : declaredFunctions(file.text)) declaredIn[name].insert(file.path);

  std::vector<std::string> out;
  for (const auto& file : files) {
    std::set<std::string> included;
    for (const auto& inc : includesOf(file.text))
      if (!inc.angled) included.insert(inc.target);
    const auto ownNames = declaredFunctions(file.text);  // a file's own helpers of the same name
    for (const auto& name : calledNames(codeOnly(file.text))) {
      if (ownNames.count(name) != 0) continue;
      const auto found = declaredIn.find(name);
      if (found == declaredIn.end() || found->second.size() != 1) continue;
      const std::string& header = *found->second.begin();
      if (header == file.path || included.count(header) != 0) continue;
      out.push_back(file.path + " calls " + name + " but does not include " + header);
    }
  }
  return out;
}

}  // namespace vx::house
