#include "app/recording_names.h"

#include <algorithm>
#include <cerrno>
#include <regex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/output_files.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

const std::regex& recordingName() {
  static const std::regex name(R"(voranex-(\d{8})-(\d{6})(?:-(\d+))?\.rec)");
  return name;
}

// A recording longer than this is one of a run that flew.
constexpr off_t kFlightlessAtMost = 256 << 10;

enum class Kind { Other, Flew, NeverFlew };

// Appends `count` bytes of the file from where `text` ends; false when they
// are not all there.
bool readOn(int fd, std::string& text, std::size_t count) {
  const std::size_t from = text.size();
  text.resize(from + count);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, text.data() + from + got, count - got, static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(from + got);
  return got == count;
}

// Whether a recording is a finished one of a run that began no flight: no
// `# flight` line, and `stop` or `end` last. Read in pieces up to its first
// flight, which comes early in a run that flew.
bool neverFlew(int fd, off_t size) {
  if (size > kFlightlessAtMost) return false;
  constexpr std::string_view kFlight = "\n# flight ";
  constexpr std::size_t kPiece = 16 << 10;
  std::string text;
  while (text.size() < static_cast<std::size_t>(size)) {
    const std::size_t from = text.size();
    if (!readOn(fd, text, std::min(kPiece, static_cast<std::size_t>(size) - from))) return false;
    if (text.find(kFlight, from >= kFlight.size() ? from - kFlight.size() : 0) != std::string::npos) return false;
  }
  if (text.empty() || text.back() != '\n') return false;
  const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;  // 0 when it is the only line
  const std::string_view last = std::string_view(text).substr(lastStart, text.size() - 1 - lastStart);
  return last == "stop" || last.substr(0, 4) == "end ";
}

// What the file under a recording's name is: only a regular file of its own
// (no hard link to one kept elsewhere) whose first line is `recording N` is a
// recording, which its start tells.
Kind kindOf(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Kind::Other;
  Kind kind = Kind::Other;
  struct stat info {};
  std::string start;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) {
    readOn(fd, start, static_cast<std::size_t>(std::min<off_t>(info.st_size, 64)));
    static const std::regex first(R"(recording \d+\r?)");
    if (const auto end = start.find('\n'); end != std::string::npos && std::regex_match(start.substr(0, end), first))
      kind = neverFlew(fd, info.st_size) ? Kind::NeverFlew : Kind::Flew;
  }
  ::close(fd);
  return kind;
}

struct Found {
  fs::path path;
  std::string stamp;   // YYYYMMDDHHMMSS
  std::string number;  // of its second, without leading zeros: "1" for the plain name
  Kind kind = Kind::Other;
};

// Oldest first: by the stamp, then by the number as a number.
bool recordedBefore(const Found& a, const Found& b) {
  if (a.stamp != b.stamp) return a.stamp < b.stamp;
  if (a.number.size() != b.number.size()) return a.number.size() < b.number.size();
  if (a.number != b.number) return a.number < b.number;
  return a.path < b.path;
}

std::string stampAt(std::time_t start) {
  std::tm local{};
  localtime_r(&start, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

fs::path takeRecordingName(const fs::path& folder, std::time_t start) {
  const std::string stem = "voranex-" + stampAt(start);
  fs::path path = folder / (stem + ".rec");
  for (int n = 2;; ++n) {
    const int fd = createNewFile(path);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Not made for another reason (a read-only folder): the free name, where
    // the recording tells why when it is made.
    if (errno != EEXIST || n > 1'000'000) return path;
    path = folder / (stem + "-" + std::to_string(n) + ".rec");
  }
}

void keepLastRecordings(const fs::path& folder, int keep) {
  std::vector<Found> recordings;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::smatch parts;
    // Nothing but a regular file is opened: a device may act on an open.
    std::error_code gone;
    if (!std::regex_match(name, parts, recordingName()) || it->symlink_status(gone).type() != fs::file_type::regular)
      continue;
    Found found{it->path(), parts[1].str() + parts[2].str(), parts[3].matched ? parts[3].str() : "1"};
    found.number.erase(0, std::min(found.number.find_first_not_of('0'), found.number.size() - 1));
    found.kind = kindOf(found.path);
    if (found.kind != Kind::Other) recordings.push_back(std::move(found));
  }
  std::sort(recordings.begin(), recordings.end(), recordedBefore);
  auto excess = static_cast<std::ptrdiff_t>(recordings.size()) - std::max(keep, 0);
  // Those that never flew go first, then the oldest of those that flew.
  for (const Kind kind : {Kind::NeverFlew, Kind::Flew}) {
    for (const Found& found : recordings) {
      if (excess <= 0) return;
      if (found.kind != kind) continue;
      fs::remove(found.path, error);
      --excess;
    }
  }
}

fs::path takeRecordingNameAndRotate(const fs::path& folder, int keep) {
  // Recordings are never written again under the same name, so nothing else
  // removes what a cut-off rewrite of one left.
  removeWriteLeftovers(folder, [](std::string_view target) {
    return target.substr(0, 8) == "voranex-" && target.size() > 12 && target.substr(target.size() - 4) == ".rec";
  });
  const fs::path path = takeRecordingName(folder, std::time(nullptr));
  keepLastRecordings(folder, keep - 1);
  return path;
}

}  // namespace vx
