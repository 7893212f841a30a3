/*
 * Opens an SDL window with a renderer, keeps a centred view inside it and brackets each frame's
 * drawing. Create builds the object step by step, and the destructor undoes however many steps
 * succeeded. UpdateView stores the view rectangle and the pixel density, which the point
 * conversions and BeginFrame then read, so it has to run again after the window changes size. A
 * frame goes through BeginFrame, then Submit calls that pass their lists to the backend, then
 * EndFrame.
 */
#include "engine/render/SdlWindowRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SdlBackend.h"

namespace engine {

// Both out-pointers may be null. On success failure is set to None, while message keeps whatever
// it held before.
std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const WindowOptions& options, Failure* failure,
                                                             std::string* message) {
  auto fail = [&](Failure f, std::string m) -> std::unique_ptr<SdlWindowRenderer> {
    if (failure) *failure = f;
    if (message) *message = std::move(m);
    return nullptr;
  };
  if (failure) *failure = Failure::None;
#if defined(__linux__) && !defined(__ANDROID__)
  // No X server and no way to reach a Wayland one (its socket lives in XDG_RUNTIME_DIR unless
  // WAYLAND_DISPLAY is a full path): nothing can open a window, and SDL's Wayland attempt would
  // print the library's own complaint before our message.
  auto unset = [](const char* name) {
    // An empty variable counts as unset, like a missing one.
    const char* value = SDL_getenv(name);
    return !value || !*value;
  };
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (unset("DISPLAY") && unset("SDL_VIDEODRIVER") && unset("XDG_RUNTIME_DIR") && (!wayland || wayland[0] != '/'))
    return fail(Failure::NoDisplay, "no display available (neither DISPLAY nor XDG_RUNTIME_DIR is set)");
#endif
  // SDL counts the users of a subsystem, so a successful start needs one matching quit: the driver
  // check below does it on rejection, and from then on the destructor does.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(Failure::NoDisplay, std::string("no display available (") + SDL_GetError() + ")");
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy the driver "dummy" is accepted because it was asked for; the same
  // driver with the variable unset is refused.
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (!driver || (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(Failure::NoDisplay,
                std::string("no display available (SDL chose the '") + (driver ? driver : "?") + "' video driver)");
  }

  // From here the object stands for the started video subsystem, so the failure paths just reset
  // it and the destructor cleans up.
  std::unique_ptr<SdlWindowRenderer> w(new SdlWindowRenderer());
  w->window_ = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
  if (!w->window_) {
    // The error text is copied before the reset, since the teardown calls SDL again and could
    // replace it.
    std::string m = std::string("cannot open a window: ") + SDL_GetError();
    w.reset();
    return fail(Failure::Window, m);
  }
  // Forcing software leaves renderer_ null, so the fallback on the next line serves both that
  // option and a failed hardware attempt.
  if (!options.forceSoftware) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    std::string m = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    w.reset();
    return fail(Failure::Renderer, m);
  }
  // Read back from the renderer that was really created, so software_ is right after a fallback
  // too.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  w->name_ = info.name ? info.name : "?";
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  w->backend_ = std::make_unique<SdlBackend>(w->renderer_, w->software_);
  w->UpdateView();
  Log::Info("Window: {}x{} on '{}' with the {} renderer", options.width, options.height, driver, w->name_);
  return w;
}

// Goes in reverse order of creation: the backend was built on the renderer, and the renderer on
// the window. The null checks cover an object that Create abandoned halfway.
SdlWindowRenderer::~SdlWindowRenderer() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Tries the full width first and lets the height decide if that is too tall. 1280 x 800 gives 1280
// x 720 at y = 40; 1000 x 500 would need about 562 rows, so it becomes 889 x 500 at x = 55.
SdlWindowRenderer::PixelRect SdlWindowRenderer::Letterbox(int outputWidth, int outputHeight, float aspect) {
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
  int w = outputWidth, h = static_cast<int>(std::lround(static_cast<float>(outputWidth) / aspect));
  if (h > outputHeight) {
    h = outputHeight;
    w = static_cast<int>(std::lround(static_cast<float>(outputHeight) * aspect));
  }
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// The sizes start at zero, so an output without area gives an empty view. A 1280 unit window with
// 2560 output pixels has a density of 2.
void SdlWindowRenderer::UpdateView() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  view_ = Letterbox(ow, oh);
  outputWidth_ = ow;
  outputHeight_ = oh;
  pixelsPerWindowUnit_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
}

// Scales to output pixels, removes the bars and flips y. With density 2 and a view 1440 high at y
// = 80, window y 60 becomes 120, then 40 below the view's top, then 1400. Points over the bars
// land outside the view and are not clamped.
Vec2 SdlWindowRenderer::WindowToScreen(Vec2 p) const {
  float px = p.x * pixelsPerWindowUnit_ - static_cast<float>(view_.x);
  float py = p.y * pixelsPerWindowUnit_ - static_cast<float>(view_.y);
  return {px, static_cast<float>(view_.h) - py};
}

Vec2 SdlWindowRenderer::ScreenToWindow(Vec2 p) const {
  float px = p.x + static_cast<float>(view_.x);
  float py = static_cast<float>(view_.h) - p.y + static_cast<float>(view_.y);
  return {px / pixelsPerWindowUnit_, py / pixelsPerWindowUnit_};
}

// The middle of the window is sent as 0.5, 0.5. A window without area is skipped because its size
// is the divisor, and phases other than a start or an end go out as motion.
void SdlWindowRenderer::PushFinger(long long fingerId, TouchPhase phase, Vec2 windowPoint) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return;
  SDL_Event e{};
  e.type = phase == TouchPhase::Began                                    ? SDL_FINGERDOWN
           : phase == TouchPhase::Ended || phase == TouchPhase::Canceled ? SDL_FINGERUP
                                                                         : SDL_FINGERMOTION;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = static_cast<SDL_FingerID>(fingerId);
  e.tfinger.x = windowPoint.x / static_cast<float>(ww);
  e.tfinger.y = windowPoint.y / static_cast<float>(wh);
  e.tfinger.pressure = phase == TouchPhase::Ended ? 0.0f : 1.0f;
  e.tfinger.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
}

void SdlWindowRenderer::BeginFrame(Color clear) {
  current_ = {};
  // Called before the viewport, clip, colour and blend mode are changed directly on the renderer
  // below.
  backend_->InvalidateState();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Clamping keeps the value within a byte, and the added half rounds to nearest: 0.5 becomes 128.
  // The clear colour's alpha is not used.
  const auto r = static_cast<Uint8>(math::Clamp01(clear.r) * 255 + 0.5f),
             g = static_cast<Uint8>(math::Clamp01(clear.g) * 255 + 0.5f),
             b = static_cast<Uint8>(math::Clamp01(clear.b) * 255 + 0.5f);
  // A view that fills the output is only cleared: an opaque fill would make a GL driver build
  // shaders for unblended drawing (llvmpipe compiles them at the first frame) and paint every
  // pixel twice. Letterboxed, the bars are black and the view is filled.
  const bool letterboxed = view_.x != 0 || view_.y != 0 || view_.w != outputWidth_ || view_.h != outputHeight_;
  if (letterboxed)
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  else
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
  // An empty view has nothing to fill, and Submit skips its lists by the same test.
  if (view_.w <= 0 || view_.h <= 0) return;
  SDL_Rect vp{view_.x, view_.y, view_.w, view_.h};
  SDL_RenderSetViewport(renderer_, &vp);
  if (letterboxed) {
    // With the viewport set, the null rectangle means the view, not the window. Blending is off
    // for this one fill and comes back on below for the lists.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlWindowRenderer::Submit(const DrawList& list) {
  // current_ starts afresh in BeginFrame, goes along with each submitted list and is copied to
  // last_ in EndFrame.
  if (view_.w > 0 && view_.h > 0) backend_->Submit(list, current_);
}

void SdlWindowRenderer::EndFrame() {
  SDL_RenderPresent(renderer_);
  // SDL's renderer rewrites every finger event, as it is queued, relative to the viewport set at
  // that moment. Between frames (when the browser queues touches and the next frame pumps them)
  // the viewport is the whole window, so fingers stay in window units like the mouse.
  SDL_RenderSetViewport(renderer_, nullptr);
  last_ = current_;
}

TextureId SdlWindowRenderer::CreateTexture(int width, int height) { return backend_->CreateTexture(width, height); }
void SdlWindowRenderer::UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb,
                                      int pitch) {
  backend_->UpdateTexture(texture, x, y, w, h, argb, pitch);
}
void SdlWindowRenderer::DestroyTexture(TextureId texture) { backend_->DestroyTexture(texture); }

}  // namespace engine
