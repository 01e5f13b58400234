/*
 * Opens the window and puts each picture into its 4:3 area by one of three ways, which the
 * constructor picks for the life of the view. With a graphics driver the picture is uploaded to
 * source_ and enlarged by the renderer. Without one it is kept in picture_ and scaled either into
 * the window's surface or into the scaled_ texture. show() takes in a new picture and redraw()
 * repeats the last one from what is kept, so both end in the same drawing steps.
 */
#include "backends/sdl/window_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "backends/sdl/view_geometry.h"

namespace vx {

namespace {
constexpr const char* kTitle = "VORANEX";

// Takes the pointer by reference and clears it, so a cached texture that cannot be made again
// reads as missing, not as a dangling pointer.
void destroy(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
}

// True for an OpenGL renderer that the processor draws for (Mesa's llvmpipe
// and its kin, on a machine without a graphics driver): for this picture it
// costs several times the processor time of SDL's own software renderer.
bool drawsWithTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix also takes in the OpenGL ES renderers. Only after this test is there a GL context
  // to ask, the one the new renderer made current.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  void* address = SDL_GL_GetProcAddress("glGetString");
  if (address == nullptr) return false;
  GetString getString = nullptr;
  // The bytes are copied because C++ does not guarantee a cast from an object pointer to a
  // function pointer.
  std::memcpy(&getString, &address, sizeof getString);
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (name == nullptr) return false;
  const std::string_view text(reinterpret_cast<const char*>(name));
  for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(software) != std::string_view::npos) return true;
  return false;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
  // No vsync: a picture is shown the moment its pass ends, and the pace of
  // the passes, not the display, sets the rhythm.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  // A driver named in the environment is kept, even if the processor ends up drawing for it.
  if (renderer != nullptr && (asked == nullptr || *asked == '\0') && drawsWithTheProcessor(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    // Straight to the window's pixels, not through OpenGL once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Reached both when the first renderer could not be made and when it was given up above.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}
}  // namespace

std::unique_ptr<WindowView> WindowView::open(bool fullscreen, PictureFit fit, std::string& problem) {
  // Preset so that there is a size to work from if the display does not tell its bounds.
  SDL_Rect usable{0, 0, kAreaUnitWidth * 2, kAreaUnitHeight * 2};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = firstWindowScale(usable.w, usable.h);
  // Hidden until it can be drawn in: making the renderer may replace the
  // window underneath, and nobody should see the first one come and go.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kAreaUnitWidth * scale,
                                        kAreaUnitHeight * scale, flags);
  if (window == nullptr) {
    problem = std::string("the window cannot be opened: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kAreaUnitWidth, kAreaUnitHeight);
  SDL_Renderer* renderer = createRenderer(window);
  if (renderer == nullptr) {
    problem = std::string("the window cannot be drawn in: ") + SDL_GetError();
    // Until the view exists nothing else owns the window, so this path must destroy it by hand.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The view owns window and renderer from here on, and its constructor may replace the renderer,
  // so the local pointer must not be used again.
  std::unique_ptr<WindowView> view(new WindowView(window, renderer, fit));
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
  // Drawn once while hidden, so the window does not appear with stray contents, and once more
  // after it is shown, since what was drawn in a hidden window need not be kept.
  view->redraw();
  SDL_ShowWindow(window);
  view->redraw();
  return view;
}

WindowView::WindowView(SDL_Window* window, SDL_Renderer* renderer, PictureFit fit)
    : window_(window), renderer_(renderer), fit_(fit) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    drawsWithProcessor_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    canEnlarge_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
  if (!drawsWithProcessor_) return;
  // The software renderer draws into the window's own pixels anyway: with
  // them in hand, only what changed is written and shown.
  SDL_DestroyRenderer(renderer_);
  // SDL does not let a window have a renderer and a surface at once, so the renderer goes before
  // the surface is asked for.
  renderer_ = nullptr;
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // The scaler writes whole 32-bit pixels, red in the high colour byte and blue in the lowest, so
  // a surface of another layout cannot take them.
  const bool xrgb = surface != nullptr && surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000u &&
                    surface->format->Gmask == 0x00FF00u && surface->format->Bmask == 0x0000FFu;
  if (xrgb) {
    usesSurface_ = true;
    return;
  }
  // May fail and leave renderer_ null; redraw() then draws nothing.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

void WindowView::presentChanges(bool everything) {
  // Fetched anew each time, because resizing the window invalidates the surface SDL gave before.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // A surface of a new size holds nothing of the old picture, so writing only the changes would
  // leave gaps.
  if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_) everything = true;
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  const ViewRect area = pictureArea(surface->w, surface->h, fit_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (everything) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  changed_.clear();
  if (area.width > 0 && area.height > 0 && picture_.width > 0) {
    // The pitch counts bytes. With the area at (100, 20) and a pitch of 4000, the corner lies 20 *
    // 4000 + 100 * 4 = 80400 bytes in, and the scaler gets a row step of 4000 / 4 = 1000 pixels.
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(area.x) * 4;
    scaler_.scaleChanges(picture_, area.width, area.height, reinterpret_cast<std::uint32_t*>(corner),
                         surface->pitch / 4, everything, changed_);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (everything) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (changed_.empty()) return;
  rects_.clear();
  // The scaler counts from the area's corner, SDL from the window's: a change at (8, 16) in an
  // area at (100, 20) is shown at (108, 36).
  for (const ScaledRect& rect : changed_) rects_.push_back({area.x + rect.x, area.y + rect.y, rect.width, rect.height});
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

WindowView::~WindowView() {
  // Textures go first: destroying the renderer frees its textures, and these pointers would then
  // dangle.
  destroy(scaled_);
  destroy(enlarged_);
  destroy(source_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

// Keeps the texture while the picture's size stays the same. On false, source_ is null and the
// area stays black.
bool WindowView::prepareSource(int width, int height) {
  if (source_ != nullptr && width == sourceWidth_ && height == sourceHeight_) return true;
  destroy(source_);
  source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (source_ == nullptr) return false;
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
  sourceWidth_ = width;
  sourceHeight_ = height;
  return true;
}

SDL_Texture* WindowView::enlarged(int width, int height) {
  // Capped before the cache is compared, as the stored size is the capped one. A width of 640 * 7
  // = 4480 under a limit of 4096 becomes 4096; a limit of 0 caps nothing.
  if (maxTextureWidth_ > 0) width = std::min(width, maxTextureWidth_);
  if (maxTextureHeight_ > 0) height = std::min(height, maxTextureHeight_);
  if (enlarged_ != nullptr && width == enlargedWidth_ && height == enlargedHeight_) return enlarged_;
  destroy(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (enlarged_ == nullptr) return nullptr;
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  enlargedWidth_ = width;
  enlargedHeight_ = height;
  return enlarged_;
}

void WindowView::show(const ScreenImage& image) {
  if (image.width <= 0 || image.height <= 0) return;
  if (usesSurface_) {
    // Compared before picture_ is overwritten; a picture of another size is written in full.
    const bool sameSize = image.width == picture_.width && image.height == picture_.height;
    picture_.width = image.width;
    picture_.height = image.height;
    picture_.rgb = image.rgb;
    presentChanges(!sameSize);
    return;
  }
  if (drawsWithProcessor_) {
    picture_.width = image.width;
    picture_.height = image.height;
    picture_.rgb = image.rgb;
    scaledIsCurrent_ = false;
  } else {
    if (!prepareSource(image.width, image.height)) return;
    // Rows are packed, three bytes a pixel: 960 bytes for a width of 320.
    SDL_UpdateTexture(source_, nullptr, image.rgb.data(), image.width * 3);
  }
  redraw();
}

void WindowView::redraw() {
  if (usesSurface_) return presentChanges(true);
  if (renderer_ == nullptr) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int outputWidth = 0, outputHeight = 0;
  // Asked in pixels, which on a high-density display can be more than the window's size.
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const ViewRect area = pictureArea(outputWidth, outputHeight, fit_);
  const SDL_Rect target{area.x, area.y, area.width, area.height};
  if (area.width > 0 && area.height > 0) {
    if (drawsWithProcessor_) {
      drawScaled(target);
    } else {
      drawEnlarged(target);
    }
  }
  SDL_RenderPresent(renderer_);
}

void WindowView::drawEnlarged(const SDL_Rect& target) {
  if (source_ == nullptr) return;
  const ViewRect area{target.x, target.y, target.w, target.h};
  SDL_Texture* smoothFrom = nullptr;
  if (canEnlarge_ && !scalesExactly(sourceWidth_, sourceHeight_, area)) {
    const Enlargement factor = enlargementFor(sourceWidth_, sourceHeight_, area);
    // With factors of 4 and 4, a 320 x 200 picture is enlarged to 1280 x 800 before it is smoothed
    // down.
    smoothFrom = enlarged(sourceWidth_ * factor.across, sourceHeight_ * factor.down);
  }
  if (smoothFrom != nullptr && SDL_SetRenderTarget(renderer_, smoothFrom) == 0) {
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    // Back to the window first, or the next copy would go into the texture it reads from.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, smoothFrom, nullptr, &target);
  } else {
    // Taken for exact multiples, and also when the enlarged texture cannot be had; pixels may then
    // be repeated unevenly.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, source_, nullptr, &target);
  }
}

void WindowView::drawScaled(const SDL_Rect& target) {
  if (picture_.width <= 0) return;
  if (scaled_ == nullptr || scaledWidth_ != target.w || scaledHeight_ != target.h) {
    destroy(scaled_);
    // No alpha: the copy to the window is then a plain copy of rows.
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, target.w, target.h);
    if (scaled_ == nullptr) return;
    scaledWidth_ = target.w;
    scaledHeight_ = target.h;
    scaledIsCurrent_ = false;
  }
  if (!scaledIsCurrent_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_, nullptr, &pixels, &pitch) != 0) return;
    scaler_.scale(picture_, target.w, target.h, static_cast<std::uint32_t*>(pixels),
                  pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(scaled_);
    // Set only after the pixels are written, so a failed lock is tried again at the next redraw.
    scaledIsCurrent_ = true;
  }
  SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
}

void WindowView::toggleFullscreen() {
  const bool toFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  SDL_SetWindowFullscreen(window_, toFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(toFullscreen ? SDL_DISABLE : SDL_ENABLE);
  // The output size has changed, so the area must be worked out again.
  redraw();
}

void WindowView::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace vx
