// The window backend. At every yield it shows the picture if it has changed
// and handles what happened to the window and the keyboard; then it waits as
// the yield asks, always asleep in the event queue, never spinning:
//  - a pass end waits for its slot on the pace grid (pace.h);
//  - a deck poll, a line wait or a wait turn returns at the first event or
//    after kWaitSliceMs, so clock-driven waits see the clock often enough;
//  - a frame lets its duration pass.
// Keys typed meanwhile go into the type-ahead buffer and act when the game
// next reads it. The speaker sounds through the sound device (audio_output.h)
// when there is one. Closing the window, Ctrl+C in it, SIGINT and SIGTERM end the
// run from whatever yield is waiting. A pause holds the game in the yield it
// is in, silent, and the time it lasts is taken out of the game's clock.
#include "backends/sdl/window_backend.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>

#include <SDL.h>

#include "backends/common/line_cursor.h"
#include "backends/common/pace.h"
#include "backends/common/pause.h"
#include "backends/common/printer_file.h"
#include "backends/common/screen_snapshot.h"
#include "backends/sdl/audio_output.h"
#include "backends/sdl/key_map.h"
#include "backends/sdl/screenshot_file.h"
#include "backends/sdl/sdl_start.h"
#include "backends/sdl/window_view.h"
#include "machine/screen_image.h"
#include "platform/platform.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

constexpr int kWaitSliceMs = 10;
// As fast as the machine goes, the picture is still shown no more often than
// a display shows pictures.
constexpr std::int64_t kFastestShowNs = 1'000'000'000 / 60;
constexpr std::int64_t kNsPerMs = 1'000'000;

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// SDL is started once for the window and ended after it.
struct SdlVideo {
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() { SDL_Quit(); }
};

class WindowBackend final : public Backend {
 public:
  WindowBackend(std::unique_ptr<SdlVideo> sdl, std::unique_ptr<WindowView> view, std::unique_ptr<AudioOutput> audio,
                const WindowOptions& options)
      : sdl_(std::move(sdl)), view_(std::move(view)), audio_(std::move(audio)), pacer_(options.passesPerSecond),
        keyboard_(options.keyboard), outDirectory_(options.outDirectory), takeBack_(options.takeBack) {
    updateTitle();
  }

  void attach(Platform& platform) override { platform_ = &platform; }

  void yield(const YieldEvent& event) override {
    lineCursor_ = event.kind == YieldKind::LineWait;
    // Flying from the flight's first deck poll to its first wait or line request.
    if (event.kind == YieldKind::DeckPoll || event.kind == YieldKind::PassEnd) flying_ = true;
    if (event.kind == YieldKind::LineWait || event.kind == YieldKind::WaitTurn) flying_ = false;
    switch (event.kind) {
      case YieldKind::PassEnd: passEnd(); break;
      case YieldKind::DeckPoll:
      case YieldKind::WaitTurn:
      case YieldKind::LineWait:
        showIfChanged();
        waitForEvents(kWaitSliceMs);
        break;
      case YieldKind::Frame:
        showIfChanged();
        waitUntil(steadyNs() + frameYieldNs(event, pacer_.pace()));
        break;
    }
    holdWhilePaused();
  }

  // The time of day less the time spent paused.
  std::int64_t timeOfDayMs() const override {
    const auto now = std::chrono::system_clock::now() - std::chrono::nanoseconds(pausedNs_);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
  }

  void flightBegun() override {
    pacer_.restart();
    flying_ = false;
  }

  void flightTakenBack(const YieldEvent&) override {
    flying_ = true;
    showIfChanged();
    pacer_.restart();
  }

  void printerLine(std::string_view line) override {
    if (!printer_.print(line) && !printerTold_) {
      reportProblem("The printer output cannot be written: " + printer_.problem().value_or(""));
      printerTold_ = true;
    }
  }

  std::optional<std::string> printerProblem() const override { return printer_.problem(); }

  SpeakerPort& speakerPort() override {
    if (audio_) return *audio_;
    return noSpeaker_;
  }

  void reportProblem(std::string_view message) override {
    problem_ = printableMessage(message);
    std::cerr << "voranex: " << problem_ << "\n";
    updateTitle();
  }

 private:
  void passEnd() {
    const std::int64_t now = steadyNs();
    if (pacer_.pace() <= 0) {
      if (now - lastShownNs_ >= kFastestShowNs) showIfChanged();
      handlePendingEvents();
      return;
    }
    showIfChanged();
    waitUntil(pacer_.slotFor(now));
  }

  // Shows the screen if it, or whether the line cursor shows, has changed.
  void showIfChanged() {
    if (platform_ == nullptr) return;
    const Screen& screen = platform_->screen();
    const bool screenChanged = snapshot_.record(screen);
    const LineCursorAt cursor =
        lineCursor_ ? LineCursorAt{true, screen.cursorRow(), screen.cursorColumn()} : LineCursorAt{};
    if (!screenChanged && cursor == cursorShown_) return;
    renderScreen(screen, image_);
    if (cursor.shown) drawLineCursor(screen, image_);
    cursorShown_ = cursor;
    view_->show(image_);
    lastShownNs_ = steadyNs();
    redrawWanted_ = false;
  }

  void waitForEvents(int maxMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, maxMs) != 0) handle(event);
    handlePendingEvents();
  }

  void waitUntil(std::int64_t deadlineNs) {
    for (;;) {
      handlePendingEvents();
      deadlineNs += holdWhilePaused();
      const std::int64_t left = deadlineNs - steadyNs();
      if (left <= 0) return;
      // Rounded up, so the wait never ends early and the grid never drifts.
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>((left + kNsPerMs - 1) / kNsPerMs)) != 0) handle(event);
    }
  }

  void handlePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    if (redrawWanted_) {
      view_->redraw();
      redrawWanted_ = false;
    }
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: act({WindowCommand::EndRun, 0}); break;
      case SDL_KEYDOWN: keyPressed(event.key); break;
      case SDL_TEXTINPUT: textTyped(event.text); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          redrawWanted_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET: redrawWanted_ = true; break;
      default: break;
    }
  }

  void act(const KeyAction& action) {
    if (action.command == WindowCommand::None || !passesPause(action.command)) return;
    switch (action.command) {
      case WindowCommand::None:
      case WindowCommand::Pause: break;
      case WindowCommand::TypeKey:
        if (platform_ != nullptr) platform_->keyBuffer().type(action.key);
        break;
      case WindowCommand::GoBack:
        if (takeBack_ && flying_) throw GoBackRequested{};
        if (platform_ != nullptr) platform_->keyBuffer().type(action.key);
        break;
      case WindowCommand::ToggleFullscreen: view_->toggleFullscreen(); break;
      case WindowCommand::PaceSlower:
        pacer_.setPace(slowerPace(pacer_.pace()));
        updateTitle();
        break;
      case WindowCommand::PaceFaster:
        pacer_.setPace(fasterPace(pacer_.pace()));
        updateTitle();
        break;
      case WindowCommand::Screenshot: screenshot(); break;
      case WindowCommand::EndRun: throw RunEnded{0};
      case WindowCommand::VolumeDown:
      case WindowCommand::VolumeUp:
      case WindowCommand::ToggleMute: soundCommand(action.command); break;
    }
  }

  // F7 / F8 / F9: the volume down and up a step, muting on and off.
  void soundCommand(WindowCommand command) {
    if (command == WindowCommand::VolumeDown) volume_ = std::max(0, volume_ - 1);
    if (command == WindowCommand::VolumeUp) volume_ = std::min(kLoudestVolume, volume_ + 1);
    if (command == WindowCommand::ToggleMute) muted_ = !muted_;
    if (audio_) {
      audio_->setVolume(volume_);
      audio_->setMuted(muted_ || paused_);
    }
    updateTitle();
  }

  // The sound's part of the title: nothing at the default volume.
  std::string soundTitle() const {
    if (muted_) return " - sound muted";
    if (volume_ != kDefaultVolume) return " - volume " + std::to_string(volume_) + "/" + std::to_string(kLoudestVolume);
    return "";
  }

  void keyPressed(const SDL_KeyboardEvent& key) {
    const KeyAction action = keyPressAction(key.keysym.sym, key.keysym.mod, key.repeat != 0, keyboard_);
    keypadDigitTyped_ = action.command == WindowCommand::TypeKey && keypadDigitKey(key.keysym.sym) ? action.key : 0;
    act(action);
  }

  void textTyped(const SDL_TextInputEvent& text) {
    std::string typed = typedCharacters(text.text, static_cast<Uint16>(SDL_GetModState()));
    // The keypad's digit, typed by its key press already.
    if (keypadDigitTyped_ != 0 && typed == std::string(1, keypadDigitTyped_)) typed.clear();
    keypadDigitTyped_ = 0;
    for (const char c : typed) act({WindowCommand::TypeKey, c});
  }

  // Whether what a command does comes through the pause; the pause keys
  // themselves start and end it here.
  bool passesPause(WindowCommand command) {
    PauseInput input = PauseInput::WindowKey;
    if (command == WindowCommand::TypeKey || command == WindowCommand::GoBack) input = PauseInput::GameKey;
    if (command == WindowCommand::Pause) input = PauseInput::PauseKey;
    if (command == WindowCommand::EndRun) input = PauseInput::EndRequest;
    const PauseDecision decision = decidePause(paused_, input);
    if (decision.paused != paused_) {
      paused_ = decision.paused;
      updateTitle();
    }
    return decision.effect == PauseEffect::PassOn || decision.effect == PauseEffect::EndRun;
  }

  // While paused, silent, waits in the event queue (the window's keys still
  // work); gives how long the pause lasted.
  std::int64_t holdWhilePaused() {
    if (!paused_) return 0;
    const std::int64_t start = steadyNs();
    if (audio_) audio_->setMuted(true);
    while (paused_) {
      SDL_Event event;
      if (SDL_WaitEvent(&event) != 0) handle(event);
      handlePendingEvents();
    }
    if (audio_) audio_->setMuted(muted_);
    const std::int64_t held = steadyNs() - start;
    pausedNs_ += held;
    pacer_.restart();
    return held;
  }

  void screenshot() {
    if (platform_ == nullptr) return;
    std::string problem;
    if (const auto path = saveScreenshot(platform_->screen(), outDirectory_, problem)) {
      std::cout << "voranex: screenshot " << printableMessage(path->string()) << std::endl;
    } else {
      reportProblem("The screenshot cannot be written: " + problem);
    }
  }

  void updateTitle() {
    std::string title = "VORANEX";
    const int pace = pacer_.pace();
    if (pace <= 0) {
      title += " - full speed";
    } else if (pace != kDefaultPassesPerSecond) {
      title += " - " + std::to_string(pace) + (pace == 1 ? " pass a second" : " passes a second");
    }
    title += soundTitle();
    if (paused_) title += " - paused (Pause or F10 goes on)";
    if (!problem_.empty()) title += " - " + problem_;
    view_->setTitle(title);
  }

  // Without a sound device the writes go nowhere.
  struct NoSpeaker final : SpeakerPort {
    std::int64_t nowTicks() const override { return 0; }
    void write(const SpeakerEvent&) override {}
  };

  std::unique_ptr<SdlVideo> sdl_;  // first member: ended last
  std::unique_ptr<WindowView> view_;
  std::unique_ptr<AudioOutput> audio_;  // fades out before SDL ends
  NoSpeaker noSpeaker_;
  int volume_ = kDefaultVolume;
  bool muted_ = false;
  Platform* platform_ = nullptr;
  PassPacer pacer_;
  KeyboardSettings keyboard_;
  ScreenSnapshot snapshot_;
  ScreenImage image_;
  std::filesystem::path outDirectory_;
  PrinterFile printer_{outDirectory_, OutputStart::Appended};
  bool printerTold_ = false;
  std::string problem_;
  std::int64_t lastShownNs_ = 0;
  bool redrawWanted_ = false;
  // The line cursor: whether the yield now is a line wait, and where the
  // picture on show has it.
  struct LineCursorAt {
    bool shown = false;
    int row = 0, column = 0;
    bool operator==(const LineCursorAt&) const = default;
  };
  bool lineCursor_ = false;
  LineCursorAt cursorShown_;
  bool paused_ = false;
  std::int64_t pausedNs_ = 0;
  char keypadDigitTyped_ = 0;  // by the last key press, to come again as text
  bool takeBack_ = false;
  bool flying_ = false;
};

}  // namespace

std::unique_ptr<Backend> openWindowBackend(const WindowOptions& options, std::string& problem) {
  if (auto noDisplay = startVideo()) {
    problem = std::move(*noDisplay);
    SDL_Quit();
    return nullptr;
  }
  auto sdl = std::make_unique<SdlVideo>();
  auto view = WindowView::open(options.fullscreen, options.fit, problem);
  if (!view) return nullptr;
  auto audio = openSoundDevice();
  return std::make_unique<WindowBackend>(std::move(sdl), std::move(view), std::move(audio), options);
}

}  // namespace vx
