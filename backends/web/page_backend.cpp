// The page's backend. At every yield it shows the picture if it has changed,
// tells any new problem of the browser's storage, and waits in the browser as
// the yield asks (the window's rules: a pass end waits for its slot on the
// pace grid, a deck poll, a line wait or a wait turn returns at the first key
// or after kWaitSliceMs, a frame lets its duration pass). Keys, the audio's
// requests for samples and the tab's hiding arrive while it waits. In the
// stepped run the clock is virtual and the game stands at a yield until the
// test's next order.
#include "backends/web/page_backend.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "backends/common/line_cursor.h"
#include "backends/common/pace.h"
#include "backends/common/pause.h"
#include "backends/common/screen_snapshot.h"
#include "backends/common/scripted_clock.h"
#include "backends/common/settings_declaration.h"
#include "backends/web/page_keys.h"
#include "backends/web/page_settings.h"
#include "backends/web/page_speaker.h"
#include "backends/web/stepped_run.h"
#include "machine/screen_image.h"
#include "machine/screen_reading.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/platform.h"
#include "platform/time_of_day.h"

// The page's side (page_library.js).
extern "C" {
void vx_page_wait(int ms);
void vx_page_wake();
void vx_page_show(const std::uint8_t* rgb, int width, int height);
void vx_page_status(const char* text);
double vx_page_time_of_day_ms();
void vx_page_toggle_fullscreen();
int vx_page_storage_faults();
char* vx_page_storage_problem();
void vx_page_print(const char* line);
int vx_page_param(const char* name, int fallback);
void vx_page_ended(int status);
}

namespace vx {

namespace {

constexpr int kWaitSliceMs = 10;
constexpr int kStandSliceMs = 10;
constexpr double kFastestShowMs = 1000.0 / 60.0;
constexpr std::int64_t kSteppedStartMs = 12LL * 60 * 60 * 1000;

std::int64_t nowNs() { return static_cast<std::int64_t>(emscripten_get_now() * 1e6); }

// How the yields cost, for the page's figures (vx_page_stats).
struct PageFigures {
  std::int64_t passes = 0;
  std::int64_t waits = 0;
  double waitingMs = 0;  // from the call of a wait to the game going on
};

class PageBackend;
PageBackend* thePage = nullptr;  // the one page, for the browser's callbacks

class PageBackend final : public Backend {
 public:
  explicit PageBackend(const PageOptions& options)
      : options_(options), pacer_(options.passesPerSecond), speaker_(&nowNs), clockMs_(kSteppedStartMs) {
    thePage = this;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &PageBackend::onKey);
    if (!options_.stepped) emscripten_set_visibilitychange_callback(this, true, &PageBackend::onVisibility);
  }

  void attach(Platform& platform) override { platform_ = &platform; }

  void programStarting() override {
    loadSettings();
    tellStorageFaults();
    updateStatus();
  }

  void yield(const YieldEvent& event) override {
    tellStorageFaults();
    lineCursor_ = event.kind == YieldKind::LineWait;
    if (event.kind == YieldKind::PassEnd) ++figures_.passes;
    if (options_.stepped) {
      clockMs_ += scriptedClockStepMs(event);
      showIfChanged();
      if (stepped_.standsAt(event))
        while (stepped_.standing()) wait(kStandSliceMs);
      return;
    }
    switch (event.kind) {
      case YieldKind::PassEnd: passEnd(); break;
      case YieldKind::DeckPoll:
      case YieldKind::WaitTurn:
      case YieldKind::LineWait:
        showIfChanged();
        wait(kWaitSliceMs);
        break;
      case YieldKind::Frame:
        showIfChanged();
        waitUntil(nowNs() + frameYieldNs(event, pacer_.pace()));
        break;
    }
    holdWhilePaused();
  }

  std::int64_t timeOfDayMs() const override {
    if (options_.stepped) return clockMs_;
    const auto now = static_cast<std::int64_t>(vx_page_time_of_day_ms()) - pausedNs_ / 1'000'000;
    return withinDay(now);
  }

  void keyRead(std::uint32_t tag) override { stepped_.keyRead(tag); }
  void flightBegun() override { pacer_.restart(); }

  void printerLine(std::string_view line) override { vx_page_print(std::string(line).c_str()); }
  SpeakerPort& speakerPort() override { return speaker_; }

  void reportProblem(std::string_view message) override {
    emscripten_log(EM_LOG_WARN, "voranex: %s", std::string(message).c_str());
    problem_ = message;
    updateStatus();
  }

  // The browser's callbacks.
  void fillSound(std::span<std::int16_t> samples) { speaker_.fill(samples); }
  void giveOrder(const StepOrder& order) {
    stepped_.give(order);
    vx_page_wake();
  }
  bool standing() const { return options_.stepped && stepped_.standing(); }
  const PageFigures& figures() const { return figures_; }
  // The picture as the page shows it and the display's contents.
  const ScreenImage& shownImage() const { return image_; }
  std::string displayContents() const { return platform_ ? screenPicture(platform_->screen()) : std::string(); }
  std::string displayText() const { return platform_ ? screenText(platform_->screen()) : std::string(); }

 private:
  void passEnd() {
    if (pacer_.pace() <= 0) {
      // As fast as it goes, the page still paints and takes keys at the
      // display's rate.
      if (emscripten_get_now() - lastShownMs_ >= kFastestShowMs) {
        showIfChanged();
        lastShownMs_ = emscripten_get_now();
        wait(0);
      }
      return;
    }
    showIfChanged();
    waitUntil(pacer_.slotFor(nowNs()));
  }

  // Waits in the browser: the keys, the sound and the painting go on. The
  // settings a key changed meanwhile are kept here, not in the key's
  // callback: a write flushes to the browser's storage, which itself waits.
  void wait(int ms) {
    const double before = emscripten_get_now();
    vx_page_wait(ms);
    figures_.waitingMs += emscripten_get_now() - before;
    ++figures_.waits;
    if (settingsChanged_) keepSettings();
  }

  void waitUntil(std::int64_t deadlineNs) {
    for (;;) {
      deadlineNs += holdWhilePaused();
      const std::int64_t left = deadlineNs - nowNs();
      if (left <= 0) return;
      wait(static_cast<int>((left + 999'999) / 1'000'000));
    }
  }

  void showIfChanged() {
    if (platform_ == nullptr) return;
    const Screen& screen = platform_->screen();
    const bool changed = snapshot_.record(screen);
    const CursorAt cursor = lineCursor_ ? CursorAt{true, screen.cursorRow(), screen.cursorColumn()} : CursorAt{};
    if (!changed && cursor == cursorShown_) return;
    renderScreen(screen, image_);
    if (cursor.shown) drawLineCursor(screen, image_);
    cursorShown_ = cursor;
    vx_page_show(image_.rgb.data(), image_.width, image_.height);
  }

  static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* key, void* self) {
    const PageKeyAction action =
        pageKeyAction({key->code, key->key, key->ctrlKey != 0, key->altKey != 0, key->repeat != 0},
                      static_cast<PageBackend*>(self)->options_.keyboard);
    static_cast<PageBackend*>(self)->act(action);
    return action.command != PageCommand::None;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* change, void* self) {
    auto* page = static_cast<PageBackend*>(self);
    page->hidden_ = change->hidden != 0;
    page->updateStatus();
    vx_page_wake();
    return false;
  }

  void act(const PageKeyAction& action) {
    if (action.command == PageCommand::None || action.command == PageCommand::Ignored) return;
    if (!passesPause(action.command)) return;
    switch (action.command) {
      case PageCommand::None:
      case PageCommand::Ignored:
      case PageCommand::Pause: break;
      case PageCommand::TypeKey:
        if (platform_ != nullptr) {
          const std::uint32_t tag = nextTag_++;
          platform_->keyBuffer().type(action.key, tag);
          stepped_.keyTyped(tag);
          vx_page_wake();
        }
        break;
      case PageCommand::ToggleFullscreen: vx_page_toggle_fullscreen(); break;
      case PageCommand::VolumeDown:
      case PageCommand::VolumeUp:
      case PageCommand::ToggleMute: soundCommand(action.command); break;
    }
  }

  bool passesPause(PageCommand command) {
    PauseInput input = PauseInput::WindowKey;
    if (command == PageCommand::TypeKey) input = PauseInput::GameKey;
    if (command == PageCommand::Pause) input = PauseInput::PauseKey;
    const PauseDecision decision = decidePause(paused_, input);
    if (decision.paused != paused_) {
      paused_ = decision.paused;
      updateStatus();
      vx_page_wake();
    }
    return decision.effect == PauseEffect::PassOn;
  }

  // While paused by a key or hidden: silent, waiting in the browser; gives
  // how long it lasted, which the game's clock leaves out.
  std::int64_t holdWhilePaused() {
    if (!paused_ && !hidden_) return 0;
    const std::int64_t start = nowNs();
    speaker_.setMuted(true);
    while (paused_ || hidden_) wait(100);
    speaker_.setMuted(settings_.muted);
    const std::int64_t held = nowNs() - start;
    pausedNs_ += held;
    pacer_.restart();
    return held;
  }

  // F7 / F8 / F9, kept in the browser's storage.
  void soundCommand(PageCommand command) {
    const WholeRange volumes = declaredRange(SettingName::Volume);
    if (command == PageCommand::VolumeDown) settings_.volume = volumes.clamp(settings_.volume - 1);
    if (command == PageCommand::VolumeUp) settings_.volume = volumes.clamp(settings_.volume + 1);
    if (command == PageCommand::ToggleMute) settings_.muted = !settings_.muted;
    applySound();
    settingsChanged_ = true;
    updateStatus();
  }

  void keepSettings() {
    settingsChanged_ = false;
    std::string problem;
    if (!writeFileAtomically(options_.storage / kPageSettingsFile, formatPageSettings(settings_), &problem))
      reportProblem("The settings cannot be kept: " + problem);
    tellStorageFaults();
  }

  void applySound() {
    speaker_.setVolume(settings_.volume);
    speaker_.setMuted(settings_.muted || paused_ || hidden_);
  }

  void loadSettings() {
    const std::filesystem::path file = options_.storage / kPageSettingsFile;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      applySound();
      return;
    }
    std::string problem;
    const auto text = readWholeFile(file, &problem, 64 * 1024);
    if (!text) {
      reportProblem(file.string() + " " + problem + "; the sound's settings are the defaults");
    } else {
      const PageSettingsRead read = parsePageSettings(*text);
      settings_ = read.settings;
      if (!read.problems.empty())
        reportProblem(file.string() + " " + read.problems.front() +
                      (read.problems.size() > 1 ? " (and " + std::to_string(read.problems.size() - 1) + " more)" : "") +
                      "; passed over");
    }
    applySound();
  }

  void tellStorageFaults() {
    const int faults = vx_page_storage_faults();
    if (faults == storageFaultsTold_) return;
    storageFaultsTold_ = faults;
    if (char* message = vx_page_storage_problem()) {
      emscripten_log(EM_LOG_WARN, "voranex: %s", message);
      storageProblem_ = message;
      std::free(message);
      updateStatus();
    }
  }

  void updateStatus() {
    std::string status;
    const int pace = pacer_.pace();
    if (options_.stepped) {
      status = "stepped run";
    } else if (pace <= 0) {
      status = "full speed";
    } else if (pace != kDefaultPassesPerSecond) {
      status = std::to_string(pace) + (pace == 1 ? " pass a second" : " passes a second");
    }
    auto add = [&](const std::string& part) { status += (status.empty() ? "" : " - ") + part; };
    if (settings_.muted) {
      add("sound muted");
    } else if (settings_.volume != kDefaultVolume) {
      add("volume " + std::to_string(settings_.volume) + "/" + std::to_string(kLoudestVolume));
    }
    if (paused_) add("paused (Pause or F10 goes on)");
    if (!storageProblem_.empty()) add(storageProblem_);
    if (!problem_.empty()) add(problem_);
    vx_page_status(status.c_str());
  }

  struct CursorAt {
    bool shown = false;
    int row = 0, column = 0;
    bool operator==(const CursorAt&) const = default;
  };

  PageOptions options_;
  Platform* platform_ = nullptr;
  PassPacer pacer_;
  PageSpeaker speaker_;
  PageSettings settings_;
  bool settingsChanged_ = false;  // by a key, not yet written
  SteppedRun stepped_;
  std::int64_t clockMs_;
  ScreenSnapshot snapshot_;
  ScreenImage image_;
  bool lineCursor_ = false;
  CursorAt cursorShown_;
  double lastShownMs_ = 0;
  bool paused_ = false;
  bool hidden_ = false;
  std::int64_t pausedNs_ = 0;
  std::uint32_t nextTag_ = 1;
  int storageFaultsTold_ = 0;
  std::string storageProblem_;  // the browser's storage refuses: it stays told
  std::string problem_;         // the last other problem
  PageFigures figures_;
};

}  // namespace

PageOptions pageOptionsFromAddress() {
  PageOptions options;
  options.passesPerSecond = declaredRange(SettingName::Pace).clamp(vx_page_param("pace", kDefaultPassesPerSecond));
  options.stepped = vx_page_param("stepped", 0) != 0;
  options.keyboard.periodKeyboard = vx_page_param("period-keyboard", 0) != 0;
  return options;
}

std::unique_ptr<Backend> openPageBackend(const PageOptions& options) { return std::make_unique<PageBackend>(options); }

void showProgramEnded(int exitStatus) { vx_page_ended(exitStatus); }

}  // namespace vx

// What the page's script calls.
extern "C" {

// The next block of sound: 16-bit samples at 48 kHz, in memory the page reads.
EMSCRIPTEN_KEEPALIVE const std::int16_t* vx_page_fill_sound(int count) {
  static std::vector<std::int16_t> block;
  block.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
  if (vx::thePage != nullptr) vx::thePage->fillSound(block);
  return block.data();
}

// The stepped run's orders: 0 pass ends, 1 yields, 2 a line prompt, 3 the
// key typed last read.
EMSCRIPTEN_KEEPALIVE void vx_page_order(int kind, int count) {
  if (vx::thePage == nullptr || kind < 0 || kind > 3) return;
  vx::thePage->giveOrder({static_cast<vx::OrderKind>(kind), count});
}

EMSCRIPTEN_KEEPALIVE int vx_page_standing() { return vx::thePage != nullptr && vx::thePage->standing() ? 1 : 0; }

// The picture as shown (width, height, then RGB) and the display's contents
// in the picture file format, for the tests; valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vx_page_shot(int* width, int* height, int* contentsSize) {
  static std::string contents;
  static std::vector<std::uint8_t> both;
  if (vx::thePage == nullptr) return nullptr;
  const vx::ScreenImage& image = vx::thePage->shownImage();
  contents = vx::thePage->displayContents();
  both.assign(image.rgb.begin(), image.rgb.end());
  both.insert(both.end(), contents.begin(), contents.end());
  *width = image.width;
  *height = image.height;
  *contentsSize = static_cast<int>(contents.size());
  return both.data();
}

// The text the screen shows, one line a row.
EMSCRIPTEN_KEEPALIVE const char* vx_page_text() {
  static std::string text;
  text = vx::thePage != nullptr ? vx::thePage->displayText() : std::string();
  return text.c_str();
}

// Passes, waits and the time spent in them, for the page's figures.
EMSCRIPTEN_KEEPALIVE const char* vx_page_figures() {
  static std::string text;
  if (vx::thePage == nullptr) return "{}";
  const auto& f = vx::thePage->figures();
  text = "{\"passes\":" + std::to_string(f.passes) + ",\"waits\":" + std::to_string(f.waits) +
         ",\"waitingMs\":" + std::to_string(f.waitingMs) + "}";
  return text.c_str();
}
}
