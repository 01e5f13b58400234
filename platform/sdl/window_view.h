#pragma once
// The window and what it shows. The picture travels:
//   ScreenImage (320 x 200 or 640 x 200 RGB)
//   -> source texture, same size;
//   -> enlarged texture: each pixel repeated a whole number of times across
//      and down, just past the size of the 4:3 area (see view_geometry.h);
//   -> the 4:3 area of the window, smoothed down from the enlarged texture,
//      centred on black.
// When the area is an exact multiple of the picture the middle step is left
// out and the pixels are simply repeated.

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/screen_image.h"

namespace vx {

class WindowView {
 public:
  // Opens the window, black; nothing with the reason if it cannot.
  static std::unique_ptr<WindowView> open(bool fullscreen, std::string& problem);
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
  WindowView(SDL_Window* window, SDL_Renderer* renderer);
  bool prepareSource(int width, int height);
  SDL_Texture* enlarged(int width, int height);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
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
