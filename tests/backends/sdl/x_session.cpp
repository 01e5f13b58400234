/*
 * Runs a program on a virtual X display of its own and looks at what it shows. XSession starts
 * Xvfb and then a window manager, each held as a Child, and afterwards acts on windows by running
 * command line tools against that display. The window calls need a successful start, which sets
 * the display name and the scratch folder they use. A Child owns one process and kills and reaps
 * it when it is destroyed or assigned over. Waiting on files goes through within, which looks
 * again whenever a watched folder changes.
 */
#include "tests/backends/sdl/x_session.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A pixel counts as lit when its three channels add up to 24 or more: (8, 8, 8) counts, (7, 8, 8)
// is still black. The edges start outside the picture on the wrong sides, so the first lit pixel
// sets all four.
Area nonBlackBounds(const Shot& shot) {
  int left = shot.width, top = shot.height, right = -1, bottom = -1;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Pixel p = shot.at(x, y);
      if (p.r + p.g + p.b < 24) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return {};
  // Both edges are inclusive, hence the one added: lit columns 10 to 19 are 10 wide.
  return {left, top, right - left + 1, bottom - top + 1};
}

namespace {

// The folders to watch: each that is there, else the nearest one above it
// that is, where it will be made.
std::vector<fs::path> watchable(const std::vector<fs::path>& folders) {
  std::vector<fs::path> out;
  for (fs::path folder : folders) {
    std::error_code error;
    // The climb ends at the root, which is its own parent, or at a relative name with nothing
    // above it.
    while (!folder.empty() && !fs::is_directory(folder, error) && folder.has_parent_path() &&
           folder.parent_path() != folder)
      folder = folder.parent_path();
    if (!folder.empty()) out.push_back(folder);
  }
  return out;
}

}  // namespace

// The condition is tried before the first wait and once more after the last one, so a patience of
// zero still gets one look and a change at the very end counts.
bool within(std::chrono::milliseconds patience, const std::vector<fs::path>& watched,
            const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // Nonblocking, because the loop that drains the events below ends only when a read finds nothing
  // left.
  const int changes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  constexpr std::uint32_t kChanged = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE;
  // Watched before the first look, so that no change after it goes unseen.
  const auto watchAll = [&] {
    for (const fs::path& folder : watchable(watched)) ::inotify_add_watch(changes, folder.c_str(), kChanged);
  };
  watchAll();
  bool came = false;
  for (;;) {
    if (done()) {
      came = true;
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) break;
    // The wait is cut to a second at most, so a condition that no file change announces, such as a
    // window's title, is still looked at again.
    pollfd waiting{changes, POLLIN, 0};
    ::poll(&waiting, 1, static_cast<int>(std::min<std::chrono::milliseconds>(left, 1s).count()));
    char events[4096];
    while (::read(changes, events, sizeof events) > 0) {}
    watchAll();  // a folder made meanwhile
  }
  ::close(changes);
  return came;
}

// The parent returns straight after the fork, so a program that cannot be run is not reported
// here: it shows as exit status 127 from waitForExit, or 126 if its directory could not be
// entered.
Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const fs::path& directory, const fs::path& output, int passFd) {
  pid_ = ::fork();
  if (pid_ != 0) return;
  ::setpgid(0, 0);
  // Opened before the change of directory, so a relative output path is taken from the caller's
  // directory.
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
  }
  const int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
  // Clears close-on-exec, so that this one descriptor stays open in the new program under the same
  // number.
  if (passFd >= 0) ::fcntl(passFd, F_SETFD, 0);
  for (const auto& variable : environment) {
    // A name without an equals sign is removed from the environment. Otherwise the first equals
    // sign splits, so the value may hold more of them.
    const auto equals = variable.find('=');
    if (equals == std::string::npos) {
      ::unsetenv(variable.c_str());
    } else {
      ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
  }
  if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

// The source gives up its process number, so its destructor does not kill the process that moved
// here.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    // The process held so far is killed first, which is why assigning an empty Child stops a
    // program.
    end();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

Child::~Child() { end(); }

void Child::end() {
  // Once a status is known the process has been reaped and its number may belong to another one,
  // so nothing is sent to it.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

void Child::signal(int number) const {
  if (pid_ > 0 && !status_) ::kill(pid_, number);
}

// Looks every 10 ms, and just once with a patience of zero. The result is empty while the process
// runs; once it has ended, later calls return the same status.
std::optional<int> Child::waitForExit(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (pid_ > 0 && !status_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Death by a signal is told as the shell does: SIGKILL, 9, gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(10ms);
  }
  return status_;
}

std::string XSession::missingTools() {
  std::string missing;
  for (const char* tool : {"Xvfb", "xdotool", "xset", "numlockx", "import"})
    if (runCommand(std::string("command -v ") + tool).status != 0)
      missing += std::string(missing.empty() ? "" : " ") + tool;
  return missing;
}

bool XSession::start(int width, int height, const fs::path& windowManager, std::string& problem) {
  scratch_ = fs::temp_directory_path() / ("voranex-x-" + std::to_string(::getpid()));
  fs::create_directories(scratch_);
  // Xvfb picks a free display itself and writes its number to the pipe.
  int numberPipe[2];
  if (::pipe2(numberPipe, O_CLOEXEC) != 0) {
    problem = "no pipe";
    return false;
  }
  // -noreset: the server keeps its state (NUM LOCK above all) when its last
  // client leaves between two tests.
  server_ = Child({"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24"},
                  {}, {}, scratch_ / "xvfb.log", numberPipe[1]);
  ::close(numberPipe[1]);
  std::string number;
  pollfd waiting{numberPipe[0], POLLIN, 0};
  // The parent's write end is closed by now, so a server that dies ends the pipe and the read
  // stops the loop. The minute's wait applies to each character; "99" and a newline give display
  // ":99".
  while (::poll(&waiting, 1, 60000) > 0) {
    char c = 0;
    if (::read(numberPipe[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  ::close(numberPipe[0]);
  if (number.empty()) {
    problem = "Xvfb did not start (see " + (scratch_ / "xvfb.log").string() + ")";
    return false;
  }
  display_ = ":" + number;
  windowManager_ = Child({windowManager.string(), "run"}, {"DISPLAY=" + display_}, {}, scratch_ / "wm.log");
  bool ended = false;
  const bool ready = within(60s, {scratch_}, [&] {
    std::ifstream log(scratch_ / "wm.log");
    std::string line;
    // A manager that exits also ends the wait, so a failed start is told at once and not after the
    // full minute.
    ended = windowManager_.waitForExit(0ms).has_value();
    return (std::getline(log, line) && line == "ready") || ended;
  });
  if (ready && !ended) return true;
  problem = "the window manager did not start (see " + (scratch_ / "wm.log").string() + ")";
  return false;
}

// The window manager goes before the server it is a client of. With the scratch path cleared, a
// second call does nothing.
void XSession::stop() {
  windowManager_ = Child();
  server_ = Child();
  if (!scratch_.empty()) {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
    scratch_.clear();
  }
}

CommandResult XSession::x(const std::string& command) const {
  // A tool that hangs (a screenshot of a window that went away while the
  // server was grabbed, say) fails the look instead of the whole run.
  return runCommand("DISPLAY=" + display_ + " timeout 20 " + command);
}

std::optional<unsigned long> XSession::findWindow(pid_t pid, std::chrono::milliseconds patience) const {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  do {
    const auto found = x("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '^VORANEX'");
    // The output may list several windows, one to a line; the conversion stops at the first line's
    // end and so takes the first.
    if (found.status == 0 && !found.output.empty()) return std::stoul(found.output);
    std::this_thread::sleep_for(20ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// Reads lines such as WIDTH=640 and passes over keys it does not know.
std::optional<Area> XSession::geometry(unsigned long window) const {
  const auto found = x("xdotool getwindowgeometry --shell " + std::to_string(window));
  if (found.status != 0) return std::nullopt;
  Area area;
  std::istringstream lines(found.output);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X") area.x = value;
    if (key == "Y") area.y = value;
    if (key == "WIDTH") area.width = value;
    if (key == "HEIGHT") area.height = value;
  }
  return area;
}

std::string XSession::windowName(unsigned long window) const {
  auto name = x("xdotool getwindowname " + std::to_string(window)).output;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

std::optional<Shot> XSession::screenshot(std::optional<unsigned long> window) const {
  const fs::path file = scratch_ / "shot.ppm";
  const std::string which = window ? std::to_string(*window) : "root";
  if (x("import -window " + which + " -depth 8 ppm:" + file.string()).status != 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixel bytes that happen to look like whitespace.
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255) return std::nullopt;
  Shot shot;
  shot.width = width;
  shot.height = height;
  shot.pixels.resize(static_cast<std::size_t>(width * height));
  // Read straight into the pixels, which relies on Pixel being three bytes in the file's red,
  // green, blue order. A file cut short fails the stream and gives no shot.
  in.read(reinterpret_cast<char*>(shot.pixels.data()), static_cast<std::streamsize>(shot.pixels.size() * 3));
  if (!in) return std::nullopt;
  return shot;
}

}  // namespace vx::test
