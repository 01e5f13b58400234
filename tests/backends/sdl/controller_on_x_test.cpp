// A game controller as a player meets it, in this very process: SDL's
// virtual joystick stands for a gamepad plugged into the window backend
// under a virtual X display; the keys the game would read come out of the
// type-ahead buffer at every pass end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "backends/sdl/window_backend.h"
#include "platform/platform.h"
#include "tests/backends/sdl/x_session.h"

// The window opens in this process: the X, GL and LLVM libraries that SDL
// loads and unloads again leave allocations behind that a leak check cannot
// even name (the window tests leave them to their child programs). The
// backend's own parts are leak-checked in window_logic_test.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace vx::test {
namespace {

class ControllerOnX : public XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (notReady()) return;
    ::setenv("DISPLAY", session_.display().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window may not have the focus on the bare display.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    WindowOptions options;
    options.passesPerSecond = 0;  // as fast as it goes: a pass end waits for nothing
    std::string problem;
    backend_ = openWindowBackend(options, problem);
    ASSERT_TRUE(backend_) << problem;
    platform_ = std::make_unique<Platform>(*backend_, FileLocator(".", std::nullopt));
  }
  void TearDown() override {
    platform_.reset();
    backend_.reset();
  }

  // Plugs in a gamepad; its device index.
  int plugIn() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    EXPECT_NE(pad_, nullptr) << SDL_GetError();
    EXPECT_TRUE(SDL_IsGameController(index)) << "no mapping for the virtual pad";
    return index;
  }
  void unplug(int index) {
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    SDL_JoystickDetachVirtual(index);
  }

  // The keys the game reads at the next `count` passes, one a pass ('.' for
  // none); the buffer is emptied every pass, as the main loop does.
  std::string passes(int count) {
    std::string read;
    for (int i = 0; i < count; ++i) {
      platform_->passEnd();
      const std::string key = platform_->pollKey();
      read += key.empty() ? "." : key;
      platform_->discardKeys();
    }
    return read;
  }
  void axis(SDL_GameControllerAxis which, int value) {
    SDL_JoystickSetVirtualAxis(pad_, which, static_cast<Sint16>(value));
  }
  void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(pad_, which, down ? 1 : 0); }

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Platform> platform_;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(ControllerOnX, TheStickAndTheThrottleGiveTheirKeysOnceAPassWhileHeldAndNothingAfter) {
  constexpr int kRest = -32768;
  const int index = plugIn();
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kRest);
  EXPECT_EQ(passes(3), "...") << "plugged in, nothing held";
  struct Step {
    const char* what;
    int x, y, rightTrigger;  // as the pad sends them: a trigger at rest is -32768
    int count;
    const char* keys;  // with two keys held, they take turns: either may come first
  };
  const Step steps[] = {
      {"forward", 0, -32768, kRest, 4, "8888"},
      {"let go", 0, 0, kRest, 3, "..."},
      {"back", 0, 32767, kRest, 2, "22"},
      {"right", 32767, 0, kRest, 2, "66"},
      {"forward and left", -30000, -30000, kRest, 4, "8484"},
      {"within the dead zone", 5000, -5000, kRest, 2, ".."},
      {"the right trigger", 0, 0, 32767, 3, "999"},
      {"the trigger a little", 0, 0, -20000, 2, ".."},
      {"left and the throttle", -32768, 0, 32767, 4, "4949"},
      {"all let go", 0, 0, kRest, 3, "..."},
  };
  for (const Step& s : steps) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, s.x);
    axis(SDL_CONTROLLER_AXIS_LEFTY, s.y);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.rightTrigger);
    passes(1);  // the change reaches the backend
    const std::string read = passes(s.count);
    std::string turned = s.keys;
    if (turned.size() >= 2 && turned[0] != turned[1]) std::swap(turned[0], turned[1]);
    if (turned.size() >= 4 && turned[2] != turned[3]) std::swap(turned[2], turned[3]);
    EXPECT_TRUE(read == s.keys || read == turned) << s.what << ": " << read;
  }
  unplug(index);
}

TEST_F(ControllerOnX, ButtonsActOnceAPressAndAPadComesAndGoesWhileTheGameRuns) {
  EXPECT_EQ(passes(2), "..") << "no pad yet";
  int index = plugIn();
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  passes(2);
  struct Press {
    SDL_GameControllerButton button;
    const char* key;
  };
  for (const Press p :
       {Press{SDL_CONTROLLER_BUTTON_A, " "}, Press{SDL_CONTROLLER_BUTTON_B, "L"}, Press{SDL_CONTROLLER_BUTTON_X, "S"},
        Press{SDL_CONTROLLER_BUTTON_Y, "G"}, Press{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Z"},
        Press{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "X"}, Press{SDL_CONTROLLER_BUTTON_BACK, "C"},
        Press{SDL_CONTROLLER_BUTTON_DPAD_UP, "M"}, Press{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "N"}}) {
    button(p.button, true);
    EXPECT_EQ(passes(3), std::string(p.key) + "..") << "held, it gives its key once: " << p.key;
    button(p.button, false);
    EXPECT_EQ(passes(1), ".");
  }
  // Unplugged, held or not, nothing; plugged in again, it works at once.
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  EXPECT_EQ(passes(3).substr(1), "88");
  unplug(index);
  EXPECT_EQ(passes(3).substr(1), "..");
  index = plugIn();
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  passes(2);
  EXPECT_EQ(passes(2), "66");
  unplug(index);
}

}  // namespace
}  // namespace vx::test
