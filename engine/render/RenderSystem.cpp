/*
 * Advances drawables after each update, then turns the enabled drawables and registered providers
 * into one sorted DrawList and hands it to the renderer. AfterUpdate runs without a renderer,
 * while Render needs one and the enabled flag. BuildFrame refills the shared item list and draw
 * list, so both hold the latest frame until the next build. The text cache points at the renderer,
 * so the two are replaced and freed in a fixed order.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawListProvider.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace engine {

RenderSystem::RenderSystem() : text_(std::make_unique<TextCache>(nullptr)) {}

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : RenderSystem() { SetRenderer(std::move(renderer)); }

RenderSystem::~RenderSystem() {
  // Releasing the pointers gives up ownership without running either destructor.
  if (leftForExit_) {
    (void)text_.release();
    (void)renderer_.release();
    return;
  }
  // Textures belong to the renderer: free them through it first.
  text_.reset();
  renderer_.reset();
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  // The old cache must go first, because the assignment below destroys the renderer it frees its
  // textures through.
  text_.reset();
  renderer_ = std::move(renderer);
  text_ = std::make_unique<TextCache>(renderer_.get());
  if (renderer_) Camera::SetViewSize(renderer_->width(), renderer_->height());
}

void RenderSystem::AfterUpdate(float dt, float unscaledDt) {
  // A snapshot: event handlers fired by a tick may enable, disable or destroy drawables.
  ticking_.clear();
  for (Drawable* d : Drawable::Enabled())
    if (d->wantsTick()) ticking_.emplace_back(d);
  // Each reference is checked again just before its tick, since an earlier tick may have destroyed
  // or disabled that drawable.
  for (auto& ref : ticking_)
    if (Drawable* d = ref.Get(); d && d->isActiveAndEnabled()) d->Tick(dt, unscaledDt);
}

void RenderSystem::Render() {
  if (renderer_ && renderingEnabled_) RenderNow();
}

void RenderSystem::BuildFrame() {
  // Must precede the size reads, or a resized window would be laid out at its old size.
  renderer_->UpdateSize();
  const int w = renderer_->width(), h = renderer_->height();
  Camera::SetViewSize(w, h);
  const Camera* cam = Camera::main();
  text_->BeginFrame();
  list_.Reset(w, h);
  list_.SetTextCache(text_.get());
  const bool software = renderer_->isSoftware();
  list_.SetFeather(software ? softwareFeatherPixels : featherPixels);
  list_.SetOpaqueMinArea(software ? softwareOpaqueMinArea : 1e30f);

  items_.clear();
  for (Drawable* d : Drawable::Enabled()) {
    // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
    if (cam && !(cam->cullingMask & (1u << (d->gameObject()->layer() & 31)))) continue;
    items_.push_back({0, d->sortingLayerValue(), d->sortingOrder(), d->creationIndex(), d, nullptr});
  }
  for (DrawListProvider* p : DrawListProvider::Registered())
    items_.push_back(
        {p->drawsOverWorld() ? 1 : 0, p->sortingLayerValue(), p->sortingOrder(), p->registrationSerial(), nullptr, p});
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Providers after drawables of the same layer and order; then creation order.
    if ((a.provider != nullptr) != (b.provider != nullptr)) return b.provider != nullptr;
    // Only two drawables or two providers get here, so creation indexes are never compared with
    // registration serials.
    return a.serial < b.serial;
  });

  DrawContext ctx{list_, *text_, cam, w, h};
  for (const Item& it : items_) {
    if (it.drawable) {
      // Without a camera, world drawables are skipped but providers still draw.
      if (cam) it.drawable->Draw(ctx);
    } else {
      it.provider->Draw(ctx);
    }
  }
  stats_.drawables = static_cast<int>(items_.size());
  stats_.commands = static_cast<int>(list_.commands().size());
  stats_.triangles = static_cast<int>(list_.triangleCount());
}

// Ignores renderingEnabled_, so a screenshot works while regular frames are off.
void RenderSystem::RenderNow() {
  if (!renderer_) return;
  BuildFrame();
  if (list_.width() <= 0 || list_.height() <= 0) return;
  const Camera* cam = Camera::main();
  renderer_->BeginFrame(cam ? cam->backgroundColor : clearColor);
  renderer_->Submit(list_);
  renderer_->EndFrame();
}

}  // namespace engine
