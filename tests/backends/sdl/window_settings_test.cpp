// The window's options against the player's settings: a window opened
// without the settings starts where the settings start, but for the pause on
// focus loss, which only the settings turn on.
#include <gtest/gtest.h>

#include "backends/sdl/window_backend.h"

namespace vx {
namespace {

void expectSame(const WindowOptions& a, const WindowOptions& b, const char* what) {
  EXPECT_EQ(a.passesPerSecond, b.passesPerSecond) << what;
  EXPECT_EQ(a.fullscreen, b.fullscreen) << what;
  EXPECT_EQ(a.fit, b.fit) << what;
  EXPECT_EQ(a.keyboard.periodKeyboard, b.keyboard.periodKeyboard) << what;
  EXPECT_EQ(a.screenshotSize, b.screenshotSize) << what;
  EXPECT_EQ(a.volume, b.volume) << what;
  EXPECT_EQ(a.muted, b.muted) << what;
  EXPECT_EQ(a.speakerFilter, b.speakerFilter) << what;
  EXPECT_EQ(a.pauseOnFocusLoss, b.pauseOnFocusLoss) << what;
}

TEST(WindowSettings, TheWindowsDefaultsAreTheDeclaredSettingsButThePauseOnFocusLoss) {
  const WindowOptions bare;
  WindowOptions applied;
  applySettings(PlayerSettings{}, applied);
  EXPECT_TRUE(applied.pauseOnFocusLoss) << "the player's default";
  EXPECT_FALSE(bare.pauseOnFocusLoss) << "a window without the settings";
  // The one known difference is levelled first, so that expectSame can still compare this field
  // along with the others.
  applied.pauseOnFocusLoss = bare.pauseOnFocusLoss;
  expectSame(applied, bare, "at the defaults");
  // Every setting changed reaches the window.
  PlayerSettings changed;
  // The ends of the declared ranges are values the settings allow, and they follow the ranges if
  // those change. The switches are flipped from their defaults, so one that applySettings forgot
  // would show as a difference.
  changed.volume = declaredRange(SettingName::Volume).least;
  changed.mute = !changed.mute;
  changed.pace = declaredRange(SettingName::Pace).most;
  changed.fullscreen = !changed.fullscreen;
  changed.scaling = ScalingMode::WholeMultiples;
  changed.periodKeyboard = !changed.periodKeyboard;
  changed.speakerFilter = !changed.speakerFilter;
  changed.screenshotSize = screenshotSizes().front();
  changed.pauseOnFocusLoss = !changed.pauseOnFocusLoss;
  // Filled in by hand from the window's own defaults, not through applySettings, so that a setting
  // copied to the wrong field or to none fails the comparison.
  WindowOptions expected;
  expected.volume = changed.volume;
  expected.muted = changed.mute;
  expected.passesPerSecond = changed.pace;
  expected.fullscreen = changed.fullscreen;
  // The settings and the window have separate types for this choice, so the matching value is
  // spelled out instead of copied.
  expected.fit = PictureFit::WholeMultiples;
  expected.keyboard.periodKeyboard = changed.periodKeyboard;
  expected.speakerFilter = changed.speakerFilter;
  expected.screenshotSize = changed.screenshotSize;
  expected.pauseOnFocusLoss = changed.pauseOnFocusLoss;
  WindowOptions options;
  applySettings(changed, options);
  expectSame(options, expected, "changed");
  // These two were set to a fixed choice, not flipped. If either equalled its default, the
  // comparison above would pass even with the setting never applied.
  EXPECT_NE(changed.screenshotSize, PlayerSettings{}.screenshotSize);
  EXPECT_NE(PictureFit::WholeMultiples, bare.fit);
}

}  // namespace
}  // namespace vx
