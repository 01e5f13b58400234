#include "tests/house/house_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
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
      {"sound", kSeam},
      {"map", with(kSeam, {"game", "instruments"})},
      {"instruments", with(kSeam, {"game", "video"})},
      {"carrier", with(kSeam, {"game", "video", "sound", "instruments", "flight"})},
      {"combat", with(kSeam, {"game", "video", "sound", "instruments", "map"})},
      {"flight", with(kSeam, {"game", "video", "sound", "instruments", "combat"})},
      // The main loop and its key dispatch call the subsystems that act in a pass.
      {"flight/loop", with(kSeam, {"game", "instruments", "map", "combat", "carrier", "flight"})},
      {"shell", with(kSeam, {"game", "sound", "instruments", "carrier", "flight", "flight/loop"})},
      {"app", with(kBackend, {"game", "shell", "backends/headless", "backends/sdl", "backends/web"})},
      // Tools see the game's data only through the data headers (below).
      {"tools", with(kBackend, {"tools"})},
      // The benchmarks drive the game on the tests' fake backend, and replay
      // the kept flights as the program does.
      {"bench",
       with(kSeam, {"game", "video", "instruments", "map", "combat", "flight", "flight/loop", "tests", "app"})},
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

// The state structs kept for the whole run rather than the flight; they are
// not part of a dump.
const std::set<std::string> kRunOnlyStates = {"RecordRun", "SectorFileNotices"};

// The text between the brace at `open` and its match.
std::string braced(const std::string& code, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < code.size(); ++i) {
    if (code[i] == '{') ++depth;
    if (code[i] == '}' && --depth == 0) return code.substr(open + 1, i - open - 1);
  }
  return code.substr(open + 1);
}

// The pieces of a text split at `separator` where no (), <>, {} or [] is open.
std::vector<std::string> splitTopLevel(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  int depth = 0;
  for (const char c : text) {
    if (c == '(' || c == '<' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '>' || c == '}' || c == ']') --depth;
    if (c == separator && depth == 0) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// The data members of a struct body: each declaration's declarators, each
// named by the last word before its initialiser.
std::vector<std::string> dataMembers(const std::string& body) {
  std::vector<std::string> names;
  for (std::string statement : splitTopLevel(body, ';')) {
    // Member functions and nested types are not fields.
    if (statement.find('(') != std::string::npos && statement.find('=') == std::string::npos) continue;
    static const std::regex skipped(R"(^\s*(using|static|friend|struct|enum|public|private|protected)\b)");
    if (std::regex_search(statement, skipped) || statement.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    const auto declarators = splitTopLevel(statement, ',');
    for (std::size_t i = 0; i < declarators.size(); ++i) {
      std::string d = declarators[i];
      d = d.substr(0, std::min({d.find('='), d.find('{'), d.find('[')}));
      std::size_t end = d.find_last_not_of(" \t\r\n");
      if (end == std::string::npos) continue;
      std::size_t start = end + 1;
      while (start > 0 && isWordChar(d[start - 1])) --start;
      names.push_back(d.substr(start, end + 1 - start));
    }
  }
  return names;
}

}  // namespace

std::vector<std::string> undumpedFields(const std::vector<SourceFile>& files) {
  static const std::regex statePath(R"(^game/\w+_state\.h$)");
  static const std::regex structHead(R"(\bstruct\s+(\w+)\s*(?::[^{;]*)?\{)");
  static const std::regex describeHead(
      R"(\bdescribe\s*\(\s*const\s+(\w+)\s*&\s*(\w+)\s*,\s*FieldSink\s*&\s*\w+\s*\)\s*\{)");
  std::vector<std::string> out;
  std::set<std::string> describedTypes;
  for (const auto& file : files) {
    if (!std::regex_match(file.path, statePath)) continue;
    const std::string code = codeOnly(file.text);
    std::map<std::string, std::string> bodies;  // struct -> its body
    for (std::sregex_iterator it(code.begin(), code.end(), structHead), end; it != end; ++it)
      bodies[(*it)[1].str()] = braced(code, static_cast<std::size_t>(it->position(0) + it->length(0) - 1));
    // Struct -> the members its describe() writes, each under its own name.
    std::map<std::string, std::set<std::string>> described;
    for (std::sregex_iterator it(code.begin(), code.end(), describeHead), end; it != end; ++it) {
      const std::string type = (*it)[1].str(), object = (*it)[2].str();
      const auto open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
      // The code-only text keeps every offset: the same stretch of the source
      // holds the labels that it blanks out.
      const std::string body = braced(code, open);
      const std::string bodyText = file.text.substr(open + 1, body.size());
      const std::regex labelled("\"(\\w+)\"\\s*,\\s*" + object + R"(\.(\w+)\b)");
      const std::regex anyUse("\\b" + object + R"(\.(\w+)\b)");
      std::set<std::string> labelledAsThemselves;
      for (std::sregex_iterator u(bodyText.begin(), bodyText.end(), labelled), e; u != e; ++u)
        if ((*u)[1].str() == (*u)[2].str()) labelledAsThemselves.insert((*u)[1].str());
      auto& names = described[type];
      for (std::sregex_iterator u(body.begin(), body.end(), anyUse), e; u != e; ++u) {
        const std::string used = (*u)[1].str();
        if (labelledAsThemselves.count(used) != 0) {
          names.insert(used);
        } else {
          out.push_back(file.path + ": " + type + "::" + used + " is dumped under another name");
        }
      }
      describedTypes.insert(type);
    }
    for (const auto& [type, body] : bodies) {
      const auto found = described.find(type);
      if (found == described.end()) {
        if (kRunOnlyStates.count(type) == 0)
          out.push_back(file.path + ": " + type + " has no describe(): its fields are in no dump");
        continue;
      }
      for (const auto& member : dataMembers(body))
        if (found->second.count(member) == 0)
          out.push_back(file.path + ": " + type + "::" + member + " is not in its describe()");
    }
  }
  // Every described state of Game's is described by Game::describeState.
  const auto header = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.path == "game/game.h"; });
  const auto source = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.path == "game/game.cpp"; });
  if (header == files.end() || source == files.end()) return out;
  const std::string gameCode = codeOnly(header->text), gameSource = codeOnly(source->text);
  static const std::regex member(R"(^\s*(\w+)\s+(\w+)\s*;)", std::regex::multiline);
  for (std::sregex_iterator it(gameCode.begin(), gameCode.end(), member), end; it != end; ++it) {
    const std::string type = (*it)[1].str(), name = (*it)[2].str();
    if (describedTypes.count(type) == 0) continue;
    const std::regex call("\\bdescribe\\s*\\(\\s*" + name + "\\s*,");
    if (!std::regex_search(gameSource, call))
      out.push_back("game/game.cpp: Game::describeState does not describe " + name + " (" + type + ")");
  }
  return out;
}

namespace {}  // namespace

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

namespace {

// The system headers a folder may include beyond the C++ standard library's
// (which have neither an extension nor a folder: <vector>, <cstdint>), each a
// name or a prefix of names. The game's folders and the machine have none:
// they are plain C++ on every platform.
const std::map<std::string, std::vector<std::string>>& systemHeaders() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"platform", {"fcntl.h", "sys/", "unistd.h"}},  // the files' POSIX calls
      {"app", {"CLI/", "dlfcn.h", "fcntl.h", "stdlib.h", "sys/", "unistd.h"}},
      {"backends/common", {"png.h", "toml++/"}},
      {"backends/headless", {"nlohmann/"}},
      {"backends/sdl", {"SDL", "X11/", "fcntl.h", "unistd.h"}},
      {"backends/web", {"emscripten"}},
      {"bench", {"benchmark/", "unistd.h"}},
  };
  return table;
}

bool isStandardHeader(const std::string& name) { return name.find_first_of("./") == std::string::npos; }

std::optional<std::string> systemHeaderViolation(const std::string& folder, const std::string& header) {
  if (isStandardHeader(header)) return std::nullopt;
  if (startsWith(header, "SDL") && folder != "backends/sdl") return std::string("SDL belongs to backends/sdl/ alone");
  const auto allowed = systemHeaders().find(folder);
  if (allowed != systemHeaders().end())
    for (const std::string& prefix : allowed->second)
      if (startsWith(header, prefix)) return std::nullopt;
  return folder + "/ includes no system header but the C++ standard library's" +
         (allowed == systemHeaders().end() ? std::string() : " and its own list's");
}

}  // namespace

std::vector<std::string> includeViolations(const std::vector<SourceFile>& files) {
  std::vector<std::string> out;
  for (const auto& file : files) {
    const std::string folder = ruleFolder(file.path);
    for (const auto& inc : includesOf(file.text)) {
      const std::string where = file.path + ":" + std::to_string(inc.line) + " includes " + inc.target;
      if (inc.angled) {
        if (folder == "tests") continue;
        if (const auto breach = systemHeaderViolation(folder, inc.target)) out.push_back(where + ": " + *breach);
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
