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

// A recording no longer than this is read whole to tell whether its run flew.
constexpr off_t kFlightlessAtMost = 256 << 10;

enum class Kind { Other, Flew, NeverFlew };

// Whether the text is a finished recording of a run that began no flight.
bool neverFlew(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  std::string_view last;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    if (line.substr(0, 9) == "# flight ") return false;
    last = line;
    start = end + 1;
  }
  return last == "stop" || last.substr(0, 4) == "end ";
}

bool readAll(int fd, std::string& text, std::size_t size) {
  text.resize(size);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, text.data() + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return got == size;
}

// What the file under a recording's name is: only a regular file of its own
// (no hard link to one kept elsewhere) whose first line is `recording N` is a
// recording; the start tells it, and a short one is read whole.
Kind kindOf(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Kind::Other;
  Kind kind = Kind::Other;
  struct stat info {};
  std::string start;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) {
    readAll(fd, start, static_cast<std::size_t>(std::min<off_t>(info.st_size, 64)));
    static const std::regex first(R"(recording \d+\r?)");
    if (const auto end = start.find('\n'); end != std::string::npos && std::regex_match(start.substr(0, end), first)) {
      kind = Kind::Flew;
      std::string text;
      if (info.st_size <= kFlightlessAtMost && readAll(fd, text, static_cast<std::size_t>(info.st_size)) &&
          neverFlew(text))
        kind = Kind::NeverFlew;
    }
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
    if (!std::regex_match(name, parts, recordingName())) continue;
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

fs::path newRecordingPath(const fs::path& folder, int keep) {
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
