/*
 * Joins the UI to the frame loop and to the render module, with a fallback wherever a runtime,
 * renderer or event system may be absent. Every canvas fit takes its size from screenSize, so a
 * pinned size reaches all root canvases through one place. BeginFrame fits before it routes
 * pointers, and LateFrame runs the layouts once the frame's changes are in.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() { return Runtime::Exists() ? Runtime::Get().GetSystem<UiSystem>() : nullptr; }

UiSystem& UiSystem::Ensure() {
  if (UiSystem* s = Find()) return *s;
  return *Runtime::Get().AddSystem(std::make_unique<UiSystem>());
}

// The cache can change between calls: measureOnly_ serves until a RenderSystem exists, after which
// that system's cache is returned. Ask again rather than keeping the reference.
TextCache& UiSystem::Texts() {
  UiSystem* s = Find();
  if (!s) {
    static TextCache orphan;  // UI objects used without a runtime (tools)
    return orphan;
  }
  if (auto* rs = Runtime::Get().GetSystem<RenderSystem>()) return rs->textCache();
  if (!s->measureOnly_) s->measureOnly_ = std::make_unique<TextCache>();
  return *s->measureOnly_;
}

int UiSystem::SortingLayerValue(const std::string& name) { return SortingLayers::Value(name); }

Vec2 UiSystem::screenSize() const {
  if (pinned_) return pinnedSize_;
  // The renderer knows its size before the first drawn frame tells the cameras.
  if (auto* rs = Runtime::Get().GetSystem<RenderSystem>(); rs && rs->renderer() && rs->renderer()->width() > 0)
    return {static_cast<float>(rs->renderer()->width()), static_cast<float>(rs->renderer()->height())};
  return {static_cast<float>(Camera::viewWidth()), static_cast<float>(Camera::viewHeight())};
}

void UiSystem::PinScreenSize(Vec2 pixels) {
  pinned_ = true;
  pinnedSize_ = pixels;
  FitAllCanvases();
}

// Canvases keep the pinned fit until the next FitAllCanvases, which BeginFrame runs.
void UiSystem::UnpinScreenSize() { pinned_ = false; }

void UiSystem::FitCanvas(Canvas* c) const {
  // Nested canvases are skipped, so passing one does nothing.
  if (!c->isRootCanvas()) return;
  c->FitToScreen({0, 0}, screenSize());
}

void UiSystem::FitAllCanvases() const {
  for (Canvas* c : Canvas::Enabled()) FitCanvas(c);
}

void UiSystem::UpdateLayout() const {
  FitAllCanvases();
  Canvas::ForceUpdateCanvases();
}

void UiSystem::BeginFrame() {
  // Fitting comes first so that this frame's pointer positions meet canvases of the current screen
  // size.
  FitAllCanvases();
  EventSystem* es = EventSystem::current();
  if (!es || !es->isActiveAndEnabled()) return;
  for (const PointerEvent& ev : Input::TakePointerEvents()) {
    // Mouse buttons arrive as pointers -1, -2, -3 (left, right, middle), fingers from 0.
    PointerButton button = ev.pointerId == -2   ? PointerButton::Right
                           : ev.pointerId == -3 ? PointerButton::Middle
                                                : PointerButton::Left;
    // The button is passed on with Down alone; Move and Up are matched to it by pointerId.
    switch (ev.type) {
      case PointerEvent::Type::Down:
        es->InjectPointerDown(ev.pointerId, ev.position, button);
        break;
      case PointerEvent::Type::Move:
        es->InjectPointerMove(ev.pointerId, ev.position);
        break;
      case PointerEvent::Type::Up:
        es->InjectPointerUp(ev.pointerId, ev.position);
        break;
    }
  }
}

void UiSystem::LateFrame() {
  if (frameLayout_) Canvas::ForceUpdateCanvases();
}

}  // namespace engine
