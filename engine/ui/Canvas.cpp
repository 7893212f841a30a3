/*
 * Sizes and places UI roots on the screen, finds the canvas that scales or sorts a nested one, and
 * orders the canvases for drawing. Fitting a root computes its scale, then writes size, position
 * and scale to its transforms; nested canvases ask the root for scale and screen area. Enabled
 * canvases are held in one shared list, which the draw order and the forced update both walk.
 * Cached root lookups depend on a version stamp that moves with the hierarchy and with each canvas
 * made or destroyed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> list;
  return list;
}

// Refreshes a tree parents first, so every Transform carries its rectangle.
void RefreshTree(Transform* t) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) rt->ForceUpdate();
  for (Transform* c : t->children()) RefreshTree(c);
}

}  // namespace

Canvas* Canvas::Create(std::string name, RenderMode mode, Transform* parent) {
  RectTransform* rt = RectTransform::Create(std::move(name), parent);
  Canvas* c = rt->gameObject()->AddComponent<Canvas>();
  c->SetRenderMode(mode);
  return c;
}

void Canvas::SetReferenceResolution(Vec2 r) {
  reference_ = {std::max(r.x, 1.0f), std::max(r.y, 1.0f)};
  if (isRootCanvas()) FitToScreen(screenOrigin_, screenSize_);
}

void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = math::Clamp01(m);
  if (isRootCanvas()) FitToScreen(screenOrigin_, screenSize_);
}

// Blends in log space, so doubling one axis and halving the other cancel out at match 0.5. Screen
// 1920 x 1080 against reference 960 x 1080 gives logs 1 and 0, blended to 0.5, so the scale is
// 2^0.5 = 1.41.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  float logW = std::log2(std::max(screen.x, 1.0f) / reference.x);
  float logH = std::log2(std::max(screen.y, 1.0f) / reference.y);
  return std::exp2(math::Lerp(logW, logH, match));
}

float Canvas::scaleFactor() const {
  const Canvas* r = rootCanvas();
  return r == this ? scale_ : r->scaleFactor();
}
Vec2 Canvas::screenOrigin() const {
  const Canvas* r = rootCanvas();
  return r == this ? screenOrigin_ : r->screenOrigin();
}
Vec2 Canvas::screenSize() const {
  const Canvas* r = rootCanvas();
  return r == this ? screenSize_ : r->screenSize();
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

namespace {
unsigned long long g_canvasVersion = 1;
}  // namespace

// Adding or removing a canvas can change another's root without any reparenting, so it has to move
// the stamp.
Canvas::Canvas() { ++g_canvasVersion; }
Canvas::~Canvas() { ++g_canvasVersion; }

// Both only grow, so their sum changes whenever either does.
unsigned long long Canvas::TopologyStamp() { return g_canvasVersion + GameObject::HierarchyVersion(); }

// The walk goes all the way up and keeps the outermost canvas. The result is reused while the
// stamp is unchanged and the stored root still resolves.
Canvas* Canvas::rootCanvas() const {
  const unsigned long long stamp = TopologyStamp();
  if (rootStamp_ == stamp && root_) return root_.Get();
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  root_ = root;
  rootStamp_ = stamp;
  return root;
}

// Climbs canvas by canvas and stops at the first that overrides sorting, or at the root.
const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->isRootCanvas() && !c->overrideSorting_) {
    Transform* t = c->transform()->parent();
    const Canvas* up = nullptr;
    for (; t && !up; t = t->parent()) up = t->gameObject()->GetComponent<Canvas>();
    if (!up) break;
    c = up;
  }
  return c;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::FitToScreen(Vec2 origin, Vec2 size) {
  screenOrigin_ = origin;
  screenSize_ = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
  scale_ = ScaleFor(screenSize_, reference_, match_);
  RectTransform* rt = rectTransform();
  Transform* t = transform();
  Vec3 centre{origin.x + screenSize_.x * 0.5f, origin.y + screenSize_.y * 0.5f, 0};
  rt->SetPivot({0.5f, 0.5f});
  // In canvas units, so that size times scale is the screen size again.
  rt->SetSizeDelta(screenSize_ / scale_);
  if (!t->parent()) {
    // Written only on a difference, so a refit to the same screen does not set these again.
    if (t->localPosition() != centre) t->SetLocalPosition(centre);
    if (t->localScale() != Vec3{scale_, scale_, 1}) t->SetLocalScale({scale_, scale_, 1});
    if (t->localEulerAngles() != Vec3{}) t->SetLocalEulerAngles({});
  } else {
    // Under a plain object: place it in world space all the same.
    t->SetPosition(centre);
    Vec3 ps = t->parent()->lossyScale();
    // Cancels the parent's scale: under a parent of 2, a scale of 1.5 is stored as 0.75. The floor
    // avoids dividing by zero.
    t->SetLocalScale({scale_ / std::max(ps.x, 1e-6f), scale_ / std::max(ps.y, 1e-6f), 1});
  }
}

void Canvas::Awake() {
  rectTransform();
  if (isRootCanvas()) UiSystem::Ensure().FitCanvas(this);
}

void Canvas::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  RegisterProvider();
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  UnregisterProvider();
}

int Canvas::sortingLayerValue() const { return SortingLayers::Value(sortingCanvas()->sortingLayerName_); }

bool Canvas::drawsOverWorld() const { return rootCanvas()->renderMode_ == RenderMode::ScreenSpaceOverlay; }

void Canvas::Draw(DrawContext& ctx) {
  if (!isActiveAndEnabled() || !isSortingRoot()) return;
  UiRenderer::Stats stats;
  UiRenderer::DrawUnit(ctx.list, this, stats);
}

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && c->isSortingRoot()) roots.push_back(c);
  // The render system's order: camera canvases (with the world) first, overlays over them; then
  // sorting layer, order in layer, registration.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    bool oa = a->drawsOverWorld(), ob = b->drawsOverWorld();
    // Overlays sort last: when only a is an overlay, !oa is false and b goes first.
    if (oa != ob) return !oa;
    int la = a->sortingLayerValue(), lb = b->sortingLayerValue();
    if (la != lb) return la < lb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->registrationSerial() < b->registrationSerial();
  });
  return roots;
}

void Canvas::ForceUpdateCanvases() {
  // Layout groups run before the refresh, which then walks only active roots and their active
  // children.
  LayoutGroup::ApplyAll();
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) RefreshTree(c->transform());
}

}  // namespace engine
