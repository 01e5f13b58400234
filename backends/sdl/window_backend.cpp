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
#include "backends/common/settings_declaration.h"
#include "backends/sdl/audio_output.h"
#include "backends/sdl/controller_map.h"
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
                const WindowOptions& options, KeyMap keys, ControllerMap controller)
      : sdl_(std::move(sdl)), view_(std::move(view)), audio_(std::move(audio)),
        volume_(declaredRange(SettingName::Volume).clamp(options.volume)), muted_(options.muted),
        pacer_(options.passesPerSecond), keyboard_(options.keyboard), keys_(std::move(keys)),
        controller_(std::move(controller)), outDirectory_(options.outDirectory),
        screenshotSize_(options.screenshotSize), pauseOnFocusLoss_(options.pauseOnFocusLoss),
        fullscreen_(options.fullscreen), settings_(options.settings), takeBack_(options.takeBack) {
    if (audio_) {
      audio_->setVolume(volume_);
      audio_->setMuted(muted_);
      audio_->setSpeakerFilter(options.speakerFilter);
    }
    // Faulty lines of the settings were told on standard error; a player
    // who started the game from the desktop sees the title.
    if (settings_ != nullptr) problem_ = settings_->linesToldSummary();
    updateTitle();
  }

  ~WindowBackend() override {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  }
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void attach(Platform& platform) override { platform_ = &platform; }

  void yield(const YieldEvent& event) override {
    lineCursor_ = event.kind == YieldKind::LineWait;
    // Flying from the flight's first deck poll to its first wait or line request.
    if (event.kind == YieldKind::DeckPoll || event.kind == YieldKind::PassEnd) flying_ = true;
    if (event.kind == YieldKind::LineWait || event.kind == YieldKind::WaitTurn) flying_ = false;
    switch (event.kind) {
      case YieldKind::PassEnd:
        passEnd();
        holdWhilePaused();
        typeHeldKeys(false);
        break;
      case YieldKind::DeckPoll:
        showIfChanged();
        waitForEvents(kWaitSliceMs);
        holdWhilePaused();
        typeHeldKeys(true);
        break;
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
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
          focusChanged(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
          focusChanged(true);
        break;
      case SDL_CONTROLLERDEVICEADDED: controllerAdded(event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(event.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN: controllerPressed({ControllerInput::Kind::Button, event.cbutton.button}); break;
      case SDL_CONTROLLERAXISMOTION: triggerMoved(event.caxis); break;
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
        if (platform_ != nullptr && action.key != '\0') platform_->keyBuffer().type(action.key);
        break;
      case WindowCommand::ToggleFullscreen:
        view_->toggleFullscreen();
        fullscreen_ = !fullscreen_;
        save(SettingName::Fullscreen, [this](PlayerSettings& s) { s.fullscreen = fullscreen_; });
        break;
      case WindowCommand::PaceSlower:
      case WindowCommand::PaceFaster:
        pacer_.setPace(action.command == WindowCommand::PaceSlower ? slowerPace(pacer_.pace())
                                                                   : fasterPace(pacer_.pace()));
        save(SettingName::Pace, [this](PlayerSettings& s) { s.pace = pacer_.pace(); });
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
    const WholeRange volumes = declaredRange(SettingName::Volume);
    if (command == WindowCommand::VolumeDown) volume_ = volumes.clamp(volume_ - 1);
    if (command == WindowCommand::VolumeUp) volume_ = volumes.clamp(volume_ + 1);
    if (command == WindowCommand::ToggleMute) muted_ = !muted_;
    if (audio_) {
      audio_->setVolume(volume_);
      audio_->setMuted(muted_ || paused_);
    }
    if (command == WindowCommand::ToggleMute) {
      save(SettingName::Mute, [this](PlayerSettings& s) { s.mute = muted_; });
    } else {
      save(SettingName::Volume, [this](PlayerSettings& s) { s.volume = volume_; });
    }
    updateTitle();
  }

  // A setting changed in the window goes to the settings file; the file's
  // other settings stay as the file has them (a command line's override of
  // one is not saved).
  template <typename Change>
  void save(SettingName name, Change change) {
    if (settings_ == nullptr) return;
    PlayerSettings saved = settings_->saved();
    change(saved);
    settings_->save(saved, name);
  }

  // Losing the focus or being minimised pauses the game, when the settings
  // say so; coming back ends that pause (not one the player asked for).
  void focusChanged(bool gained) {
    if (!pauseOnFocusLoss_) return;
    const PauseDecision decision =
        decidePause(paused_, gained ? PauseInput::FocusBack : PauseInput::FocusLost, pausedByFocus_);
    if (decision.paused == paused_) return;
    paused_ = decision.paused;
    pausedByFocus_ = paused_;
    updateTitle();
  }

  void controllerAdded(int deviceIndex) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      for (SDL_GameController* open : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
          SDL_GameControllerClose(controller);  // opened already: SDL counts each open
          return;
        }
      controllers_.push_back(controller);
    }
  }

  void controllerRemoved(SDL_JoystickID id) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
      SDL_GameControllerClose(*it);
      controllers_.erase(it);
      return;
    }
  }

  // A button's action when pressed; the held ones act at the pass ends. The
  // game's keys come from the controller only while the game flies.
  void controllerPressed(const ControllerInput& input) {
    const BindableAction* action = controller_.actionOf(input);
    if (action == nullptr || heldAction(*action)) return;
    if (action->command == WindowCommand::TypeKey) {
      if (flying_) act({WindowCommand::TypeKey, action->typed});
    } else {
      act({action->command, 0});
    }
  }

  void triggerMoved(const SDL_ControllerAxisEvent& motion) {
    if (motion.axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && motion.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return;
    const std::size_t side = motion.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
    const bool pressed = motion.value > kTriggerPressed;
    if (pressed && !triggerPressed_[side]) controllerPressed({ControllerInput::Kind::Trigger, motion.axis});
    triggerPressed_[side] = pressed;
  }

  bool inputHeld(SDL_GameController* controller, const ControllerInput& input) const {
    if (input.kind == ControllerInput::Kind::Button)
      return SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(input.index)) != 0;
    return SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(input.index)) > kTriggerPressed;
  }

  // What the controllers hold gives one key a pass (on the deck, one in the
  // time of a pass).
  void typeHeldKeys(bool onDeck) {
    if (controllers_.empty() || platform_ == nullptr) return;
    const std::int64_t now = steadyNs();
    if (onDeck) {
      const int pace = pacer_.pace() > 0 ? pacer_.pace() : kDefaultPassesPerSecond;
      if (now - lastHeldNs_ < 1'000'000'000 / pace) return;
    }
    SDL_GameControllerUpdate();
    std::vector<char> held;
    const auto hold = [&held](char c) {
      if (std::find(held.begin(), held.end(), c) == held.end()) held.push_back(c);
    };
    for (SDL_GameController* controller : controllers_) {
      for (const char c : stickKeys(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                    SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)))
        hold(c);
      for (const ControllerInput& input : controller_.inputs()) {
        const BindableAction* action = controller_.actionOf(input);
        if (action != nullptr && heldAction(*action) && inputHeld(controller, input)) hold(action->typed);
      }
    }
    if (const char key = heldKeys_.next(held); key != 0) {
      lastHeldNs_ = now;
      act({WindowCommand::TypeKey, key});
    }
  }

  // The sound's part of the title: nothing at the default volume.
  std::string soundTitle() const {
    if (muted_) return " - sound muted";
    if (volume_ != kDefaultVolume) return " - volume " + std::to_string(volume_) + "/" + std::to_string(kLoudestVolume);
    return "";
  }

  void keyPressed(const SDL_KeyboardEvent& key) {
    const KeyAction action = keys_.keyPress(key.keysym.sym, key.keysym.mod, key.repeat != 0, keyboard_, flying_);
    pressTookText_ = keys_.pressTakesText(key.keysym.sym, key.keysym.mod, keyboard_, flying_);
    act(action);
  }

  void textTyped(const SDL_TextInputEvent& text) {
    std::string typed = typedCharacters(text.text, static_cast<Uint16>(SDL_GetModState()));
    // The key press has typed or done what the key stands for already.
    if (pressTookText_ && typed.size() == 1) typed.clear();
    pressTookText_ = false;
    for (const char c : typed)
      if (keys_.textPasses(c, keyboard_, flying_)) act({WindowCommand::TypeKey, c});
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
      pausedByFocus_ = false;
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
    if (const auto path = saveScreenshot(platform_->screen(), outDirectory_, problem, screenshotSize_)) {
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
    if (paused_ && pausedByFocus_) {
      title += " - paused while the window is away";
    } else if (paused_) {
      title += " - paused (Pause or F10 goes on)";
    }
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
  KeyMap keys_;
  ControllerMap controller_;
  std::vector<SDL_GameController*> controllers_;
  HeldKeys heldKeys_;
  std::int64_t lastHeldNs_ = 0;
  bool triggerPressed_[2] = {false, false};
  // The game flies (a pass end or the deck) rather than reads a line.
  bool flying_ = false;
  ScreenSnapshot snapshot_;
  ScreenImage image_;
  std::filesystem::path outDirectory_;
  PrinterFile printer_{outDirectory_, OutputStart::Appended};
  bool printerTold_ = false;
  ScreenshotSize screenshotSize_;
  bool pauseOnFocusLoss_ = false;
  bool pausedByFocus_ = false;
  bool fullscreen_ = false;
  SettingsStore* settings_ = nullptr;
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
  bool pressTookText_ = false;  // the last key press's text is not to type again
  bool takeBack_ = false;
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
  // Controllers come and go while the game runs; none is needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  KeyMap keys;
  ControllerMap controller;
  if (options.settings != nullptr) {
    SettingsStore& settings = *options.settings;
    std::vector<SettingsLineProblem> problems;
    keys = KeyMap::fromSettings(settings.text(), problems);
    controller = ControllerMap::fromSettings(settings.text(), problems);
    settings.tellLines(problems);
    if (!settings.existed() && settings.path()) {
      // The first run: a file that holds every setting, to be edited.
      KeyMap::writeDefaults(settings.text());
      ControllerMap::writeDefaults(settings.text());
      settings.write();
    }
  }
  return std::make_unique<WindowBackend>(std::move(sdl), std::move(view), std::move(audio), options, std::move(keys),
                                         std::move(controller));
}

}  // namespace vx
