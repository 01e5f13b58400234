#pragma once
// The window and what it shows. The picture travels:
//   ScreenImage (320 x 200 or 640 x 200 RGB)
//   -> source texture, same size;
//   -> enlarged texture: each pixel repeated a whole number of times across
//      and down, just past the size of the 4:3 area (see view_geometry.h);
//   -> the 4:3 area of the window, smoothed down from the enlarged texture,
//      centred on black.
// When the area is an exact multiple of the picture the middle step is left
// out and the pixels are simply repeated. Where there is no graphics driver
// the processor takes a shorter way to the same pixels: it scales the picture
// to the area in one pass (sharp_scaler.h) straight into the window's own
// pixels, writing only the pixels that changed, and hands the display only
// those rectangles (SDL's software renderer, which clears and sends the
// whole window every time, only where the window's pixels cannot be had).

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "backends/sdl/sharp_scaler.h"
#include "backends/sdl/view_geometry.h"
#include "machine/screen_image.h"

namespace vx {

class WindowView {
 public:
  // Opens the window, black; nothing with the reason if it cannot.
  static std::unique_ptr<WindowView> open(bool fullscreen, PictureFit fit, std::string& problem);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows a new picture at once.
  void show(const ScreenImage& image);
  // Draws the last picture again: after the window was uncovered or resized.
  void redraw();
  void toggleFullscreen();
  void setTitle(const std::string& title);

 private:
  WindowView(SDL_Window* window, SDL_Renderer* renderer, PictureFit fit);
  bool prepareSource(int width, int height);
  SDL_Texture* enlarged(int width, int height);
  void drawEnlarged(const SDL_Rect& target);
  void drawScaled(const SDL_Rect& target);
  // The window's own pixels: the changes of the picture, or all of it.
  void presentChanges(bool everything);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  PictureFit fit_;
  bool drawsWithProcessor_ = false;  // SDL's software renderer
  // The software renderer's way: the picture, and the picture scaled to the
  // area, kept until either changes.
  ScreenImage picture_;
  SharpScaler scaler_;
  SDL_Texture* scaled_ = nullptr;
  int scaledWidth_ = 0;
  int scaledHeight_ = 0;
  bool scaledIsCurrent_ = false;
  // The processor's way into the window's own pixels (no renderer then).
  bool usesSurface_ = false;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  std::vector<ScaledRect> changed_;
  std::vector<SDL_Rect> rects_;
  bool canEnlarge_ = false;  // the renderer can draw into a texture
  int maxTextureWidth_ = 0;
  int maxTextureHeight_ = 0;
  SDL_Texture* source_ = nullptr;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  SDL_Texture* enlarged_ = nullptr;
  int enlargedWidth_ = 0;
  int enlargedHeight_ = 0;
};

}  // namespace vx
