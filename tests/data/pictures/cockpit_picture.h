#pragma once
// Test helper: the generated picture files, read into a screen the way the game
// loads them, and small helpers for looking at their pixels.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "instruments/digit_paths_data.h"
#include "machine/picture_file.h"
#include "machine/screen.h"
#include "platform/files.h"

namespace vx::test {

inline std::filesystem::path builtDataFile(std::string_view name) {
  return std::filesystem::path(VORANEX_BUILD_DATA_DIR) / std::string(name);
}

// The picture file `name` of the build's data folder on a screen; a test
// that cannot read it fails.
inline Screen loadPicture(std::string_view name) {
  Screen screen;
  std::string problem;
  const auto bytes = readWholeFile(builtDataFile(name), &problem);
  if (!bytes) {
    ADD_FAILURE() << builtDataFile(name) << " " << problem;
    return screen;
  }
  if (const auto fault = decodePicture(*bytes, screen.memory())) ADD_FAILURE() << name << " " << *fault;
  return screen;
}

inline const Screen& cockpit() {
  static const Screen picture = loadPicture("COCKPIT.");
  return picture;
}

inline int pixel(const Screen& screen, int x, int y) { return pixelAt(screen.memory(), x, y); }

// A number drawn as the panel draws its read-outs: a colour-1 pixel at the
// first digit's top-left corner, then the digits' paths joined in one.
inline void drawReadout(Screen& screen, int x, int y, std::string_view digits) {
  std::string path;
  for (const char digit : digits) path += kDigitPathTexts[static_cast<std::size_t>(digit - '0')];
  screen.setPixel(x, y, 1);
  screen.drawPath(path);
}

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

inline std::string pointText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The pixels of one segment as the platform's line draws it.
inline std::vector<std::pair<int, int>> linePixels(int x1, int y1, int x2, int y2) {
  Screen scratch;
  scratch.drawLine(x1, y1, x2, y2, 3);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (pixel(scratch, x, y) == 3) out.emplace_back(x, y);
  return out;
}

// Every pixel a flood fill from (x, y) bounded by `border` reaches on the
// screen: the fill is run twice on copies, with two colours other than the
// border, and a pixel is reached when either fill changed it.
inline std::vector<bool> fillRegion(const Screen& screen, int x, int y, int border) {
  std::vector<bool> reached(static_cast<std::size_t>(kScreenWidth * kScreenHeight), false);
  int probes = 0;
  for (int probe = 0; probe < 4 && probes < 2; ++probe) {
    if (probe == border) continue;
    ++probes;
    Screen copy = screen;
    copy.floodFill(x, y, probe, border);
    for (int py = 0; py < kScreenHeight; ++py)
      for (int px = 0; px < kScreenWidth; ++px)
        if (pixel(copy, px, py) != pixel(screen, px, py))
          reached[static_cast<std::size_t>(py * kScreenWidth + px)] = true;
  }
  return reached;
}

inline bool isReached(const std::vector<bool>& region, int x, int y) {
  return region[static_cast<std::size_t>(y * kScreenWidth + x)];
}

}  // namespace vx::test
