#include "app/run_files.h"

#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "platform/output_files.h"
#include "shell/game_files.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// The same file: the same inode (through links and hard links alike), or,
// for a file not made yet, the same place once every link is followed.
bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat first {
  }, second{};
  const bool aThere = ::stat(a.c_str(), &first) == 0, bThere = ::stat(b.c_str(), &second) == 0;
  if (aThere && bThere) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  if (aThere != bThere) return false;
  // Made absolute first: a bare name has no part that is there to resolve.
  std::error_code error, otherError;
  const fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
  const fs::path right = fs::weakly_canonical(fs::absolute(b, otherError), otherError);
  return !error && !otherError && left == right;
}

}  // namespace

std::optional<std::string> outputClash(const fs::path& output, const fs::path& script, const FileLocator& files,
                                       const std::vector<OtherOutput>& others) {
  auto clash = [&](std::string_view what) { return output.string() + " is " + std::string(what) + " the run reads"; };
  if (!script.empty() && sameFile(output, script)) return clash("the script");
  std::vector<fs::path> folders{files.directory()};
  if (files.dataDirectory()) folders.push_back(*files.dataDirectory());
  for (const GameFile& file : kGameFiles) {
    // The record is read in the current directory only.
    const std::size_t searched = file.name == kPilotRecordFile ? 1 : folders.size();
    for (std::size_t i = 0; i < searched; ++i)
      if (sameFile(output, folders[i] / std::string(file.name))) return clash(file.what);
  }
  // The lock stands beside the file the record's link leads to.
  const fs::path record = files.forWriting(kPilotRecordFile);
  for (const fs::path& guarded : {record, outputTarget(record, nullptr).value_or(record)})
    if (sameFile(output, guarded.string() + ".lock")) return output.string() + " is the pilot record's lock";
  for (const OtherOutput& other : others)
    if (sameFile(output, other.path)) return output.string() + " is " + other.what + " as well";
  return std::nullopt;
}

}  // namespace vx
