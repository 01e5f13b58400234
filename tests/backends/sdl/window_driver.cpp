// A small program for the window tests, run through the window backend the
// way the game runs: it draws a known picture with the platform's operations
// and shows every key it reads as bits, so a test that types into the window
// reads the keys back from the window's pixels.
//
// The picture (graphics mode, palette 1): the screen in colour 1 inside a
// colour-3 border; a checkerboard of colours 0 and 3 at x 16..143, y 16..79;
// the key panel at x 160..303, y 16..96: nine rows of eight bit cells 16 x 6
// (colour 3 for a 1, colour 0 for a 0), row 0 the count of keys read, rows
// 1..8 the last eight keys, newest first; a track at y 96..111 where a bar
// moves one pixel a pass while flying; the typed characters on text row 23.
//
// Keys it acts on (after showing them): q ends, f flies (a pass end each
// turn), d waits on the deck again (a deck poll each turn), t shows the
// 80-column text screen, g the picture again, l reads a line, p prints a line,
// w waits five changes of the clock's seconds, c shows the clock's seconds
// (0..59) as the next key of the panel.
//
// Usage: window_driver [--pace N] [--out DIR] [--fullscreen] [--integer-scale]
//                      [--period-keyboard] [--screenshot-size WxH]
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "backends/sdl/window_backend.h"
#include "platform/platform.h"

namespace {

constexpr int kPanelX = 160;
constexpr int kPanelY = 16;
constexpr int kCellWidth = 16;
constexpr int kCellStep = 18;
constexpr int kRowStep = 9;
constexpr int kCellHeight = 6;
constexpr int kTrackLeft = 16;
constexpr int kTrackWidth = 128;
constexpr int kTrackTop = 96;
constexpr int kTrackBottom = 111;
constexpr int kEchoRow = 23;
constexpr int kEchoColumns = 28;

class Driver {
 public:
  explicit Driver(vx::Platform& platform) : platform_(platform) {}

  void run() {
    drawPicture();
    for (;;) {
      const std::string key = platform_.pollKey();
      if (key.empty()) {
        if (flying_) {
          movePlane();
          platform_.passEnd();
        } else {
          platform_.deckPoll();
        }
        continue;
      }
      record(key[0]);
      if (!act(key[0])) return;
    }
  }

 private:
  bool act(char key) {
    switch (key) {
      case 'q': return false;
      case 'f': flying_ = true; break;
      case 'd': flying_ = false; break;
      case 't': showText(); break;
      case 'g': drawPicture(); break;
      case 'l': {
        platform_.setCursor(kEchoRow - 2, 3);
        const std::string reply = platform_.inputLine("NAME? ");
        for (const char c : reply) record(c);
        break;
      }
      case 'p': platform_.printerLine("A PRINTED LINE"); break;
      case 'w': waitSeconds(5); break;
      case 'c': record(static_cast<char>(std::stoi(platform_.clockTime().substr(6, 2)))); break;
      default: break;
    }
    return true;
  }

  void drawPicture() {
    platform_.setGraphicsMode();
    platform_.setPalette(0, 1);
    platform_.fillBox(0, 0, 319, 199, 1);
    platform_.drawBox(0, 0, 319, 199, 3);
    for (int y = 16; y < 80; ++y)
      for (int x = 16; x < 144; ++x) platform_.setPixel(x, y, (x + y) % 2 == 0 ? 3 : 0);
    platform_.fillBox(kTrackLeft, kTrackTop, kTrackLeft + kTrackWidth - 1, kTrackBottom, 0);
    drawPanel();
    drawEcho();
  }

  void showText() {
    platform_.setTextMode(80);
    for (int row = 1; row <= 24; ++row) {
      platform_.setCursor(row, 1);
      platform_.printText(std::string(80, static_cast<char>('A' + (row - 1) % 26)), false);
    }
  }

  void record(char key) {
    ++count_;
    for (std::size_t i = last_.size() - 1; i > 0; --i) last_[i] = last_[i - 1];
    last_[0] = key;
    if (static_cast<unsigned char>(key) >= 0x20 && static_cast<unsigned char>(key) < 0x7F) {
      echo_ += key;
      if (echo_.size() > kEchoColumns) echo_.erase(0, echo_.size() - kEchoColumns);
    }
    if (platform_.screen().mode() == vx::ScreenMode::Graphics) {
      drawPanel();
      drawEcho();
    }
  }

  void drawPanel() {
    drawBits(0, static_cast<unsigned>(count_) & 0xFFu);
    for (std::size_t i = 0; i < last_.size(); ++i)
      drawBits(static_cast<int>(i) + 1, static_cast<unsigned char>(last_[i]));
  }

  void drawBits(int row, unsigned value) {
    const int y = kPanelY + row * kRowStep;
    for (int bit = 0; bit < 8; ++bit) {
      const int x = kPanelX + bit * kCellStep;
      const bool set = ((value >> (7 - bit)) & 1u) != 0;
      platform_.fillBox(x, y, x + kCellWidth - 1, y + kCellHeight - 1, set ? 3 : 0);
    }
  }

  void drawEcho() {
    platform_.setCursor(kEchoRow, 3);
    std::string line = echo_;
    line.resize(kEchoColumns, ' ');
    platform_.printText(line, false);
  }

  void movePlane() {
    const int x = kTrackLeft + passes_ % kTrackWidth;
    platform_.drawLine(x == kTrackLeft ? kTrackLeft + kTrackWidth - 1 : x - 1, kTrackTop,
                       x == kTrackLeft ? kTrackLeft + kTrackWidth - 1 : x - 1, kTrackBottom, 0);
    platform_.drawLine(x, kTrackTop, x, kTrackBottom, 3);
    ++passes_;
  }

  void waitSeconds(int changes) {
    std::string last = platform_.clockTime();
    while (changes > 0) {
      platform_.waitTurn();
      const std::string now = platform_.clockTime();
      if (now != last) --changes;
      last = now;
    }
  }

  vx::Platform& platform_;
  bool flying_ = false;
  int count_ = 0;
  int passes_ = 0;
  std::array<char, 8> last_{};
  std::string echo_;
};

}  // namespace

int main(int argc, char** argv) {
  vx::WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pace" && i + 1 < argc) {
      options.passesPerSecond = std::atoi(argv[++i]);
    } else if (arg == "--out" && i + 1 < argc) {
      options.outDirectory = argv[++i];
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--integer-scale") {
      options.fit = vx::PictureFit::WholeMultiples;
    } else if (arg == "--period-keyboard") {
      options.keyboard.periodKeyboard = true;
    } else if (arg == "--screenshot-size" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &options.screenshotSize.width, &options.screenshotSize.height);
    } else {
      std::cerr << "usage: window_driver [--pace N] [--out DIR] [--fullscreen] [--integer-scale] [--period-keyboard]\n";
      return 2;
    }
  }
  std::string problem;
  auto backend = vx::openWindowBackend(options, problem);
  if (!backend) {
    std::cerr << "window_driver: " << problem << "\n";
    return 1;
  }
  vx::Platform platform(*backend, vx::FileLocator(".", std::nullopt));
  try {
    backend->programStarting();
    Driver(platform).run();
    return backend->programFinished();
  } catch (const vx::RunEnded& ended) {
    return ended.exitStatus;
  }
}
