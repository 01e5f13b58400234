// Costs of the platform's drawing operations as the game uses them.
#include <benchmark/benchmark.h>

#include "machine/screen.h"

namespace {

void BM_DrawLine(benchmark::State& state) {
  vx::Screen screen;
  for (auto _ : state) {
    // The two styles are complementary 16-bit patterns, so either line has only half its style
    // bits set.
    screen.drawLine(0, 160, 90, 124, 2, 0xFF00);
    screen.drawLine(319, 160, 232, 124, 2, 0x00FF);
    benchmark::ClobberMemory();
  }
  // Two lines an iteration, so the rate counts lines.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DrawLine);

void BM_FloodFillMapWindow(benchmark::State& state) {
  vx::Screen screen;
  // Colour 3 is the fill's border; without this box around the seed (189, 146) the fill would
  // spread beyond the window.
  screen.drawBox(157, 128, 220, 164, 3);
  int colour = 0;
  for (auto _ : state) {
    screen.floodFill(189, 146, colour, 3);
    // Swaps 0 and 1, so a fill never repeats the colour the last one left.
    colour ^= 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloodFillMapWindow);

void BM_FloodFillWholeScreen(benchmark::State& state) {
  vx::Screen screen;
  int colour = 1;
  for (auto _ : state) {
    screen.floodFill(160, 100, colour, 3);
    // Alternates 1 and 2, never the border colour 3, which would stop the next fill at its seed.
    colour = colour == 1 ? 2 : 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_PutBlockGaugeFace(benchmark::State& state) {
  vx::Screen screen;
  vx::PixelBlock face;
  screen.drawArc(20, 20, 18, 1, 0, 6.283);
  // Grabbed once, outside the timed loop; radius 18 about (20, 20) spans 2 to 38, within the
  // block.
  screen.grabBlock(0, 0, 39, 39, face);
  for (auto _ : state) {
    screen.putBlock(0, 0, face, vx::PutMode::Copy);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutBlockGaugeFace);

void BM_FullScreenRedraw(benchmark::State& state) {
  vx::Screen screen;
  vx::PixelBlock whole;
  for (int y = 0; y < 200; y += 4) screen.drawLine(0, y, 319, 199 - y, y % 4, vx::kSolidLine);
  screen.grabBlock(0, 0, 319, 199, whole);
  for (auto _ : state) {
    screen.putBlock(0, 0, whole, vx::PutMode::Copy);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenRedraw);

void BM_Circle(benchmark::State& state) {
  vx::Screen screen;
  for (auto _ : state) {
    // Starting at 0.04 radians leaves a gap of about one pixel at radius 25 (0.04 x 25 = 1).
    screen.drawArc(160, 96, 25, 3, 0.04, 6.28318);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Circle);

}  // namespace
