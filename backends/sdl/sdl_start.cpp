#include "backends/sdl/sdl_start.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "backends/sdl/x11_wakeup_errors.h"
#include "platform/text_lines.h"

namespace vx {

namespace {
bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

std::string noDisplay(const std::string& why) {
  return "no display found (" + why + "); run with --headless --script FILE for a window-less run";
}

// Why no display was reached, in the terms of the user's environment.
std::string displayProblem(const char* sdlError) {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return noDisplay("DISPLAY is not set");
  if (isSet("DISPLAY")) return noDisplay("the display " + std::string(std::getenv("DISPLAY")) + " cannot be opened");
  if (!isSet("SDL_VIDEODRIVER"))
    return noDisplay("the Wayland display " + std::string(std::getenv("WAYLAND_DISPLAY")) + " cannot be opened");
  return noDisplay(sdlError != nullptr && *sdlError != '\0' ? sdlError : "no video driver works");
}

// Sound libraries report a missing device on stderr in many lines of their
// own; while the device is looked for, those go nowhere, and the one line of
// checkSoundDevice says it instead.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      ::dup2(nowhere, STDERR_FILENO);
      ::close(nowhere);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

std::optional<std::string> startVideo() {
  // With no display named there is none to reach; the console drivers are
  // still there for whoever names one in SDL_VIDEODRIVER.
  if (!isSet("SDL_VIDEODRIVER")) {
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return displayProblem(nullptr);
    // An X display alone: only X is tried, so that a display that cannot be
    // opened is not followed by the complaints of the drivers tried after it.
    if (!isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // The game has its own answer to Ctrl+C and closing: SDL turns SIGINT and
  // SIGTERM into a quit event, which the window backend ends the run on.
  // The display libraries have their say about a display they cannot reach
  // on stderr, before the program's own message; they are kept quiet.
  forgiveLateWakeupEvents();
  bool started = false;
  {
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!started) return displayProblem(SDL_GetError());
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible = driver == "offscreen" || driver == "dummy" || driver.empty();
  if (invisible && !isSet("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return displayProblem(nullptr);
  }
  return std::nullopt;
}

std::unique_ptr<AudioOutput> openSoundDevice() {
  std::string problem;
  std::unique_ptr<AudioOutput> output;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem = SDL_GetError();
    } else if (output = AudioOutput::open(problem); !output) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (output) return output;
  if (problem.empty()) problem = "no audio driver works";
  std::cerr << "voranex: " << printableMessage("no sound device (" + problem + "): the game runs silent") << "\n";
  return nullptr;
}

}  // namespace vx
