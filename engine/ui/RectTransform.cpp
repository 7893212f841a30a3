/*
 * Computes a rectangle from the parent's rectangle, anchors, pivot and sizeDelta, and places the
 * Transform to match. Results are cached: getters go through ForceUpdate, which recomputes when
 * the Transform, its parent or the parent's rectangle has changed. Setters first bring the cache
 * up to date, then change one value and call Touch, which refreshes at once and pushes a changed
 * rectangle down to the children. Version numbers tell both directions whether anything moved on.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// One counter serves all rectangles, so a stamp taken from one parent cannot match another parent
// by chance. It starts at 1, leaving 0 for "not computed" and "no parent rectangle".
unsigned long long NextRectVersion() {
  static unsigned long long v = 0;
  return ++v;
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
  return Create(std::move(name), parent ? parent->transform() : nullptr);
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* pt = transform()->parent();
  // An empty cached reference under an existing parent is looked up again, because the parent may
  // have gained its RectTransform since.
  if (!cachedParentValid_ || pt != cachedParentT_ || (pt && !cachedParentRt_)) {
    cachedParentT_ = pt;
    cachedParentRt_ = pt ? pt->gameObject()->GetComponent<RectTransform>() : nullptr;
    cachedParentValid_ = true;
  }
  return cachedParentRt_.Get();
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

bool RectTransform::Stale() const {
  if (dirty_ || transform()->version() != seenTransformVersion_ || transform()->parent() != cachedParentT_) return true;
  RectTransform* p = parentRect();
  // Asking the parent for its version updates the parent first, and so on up the chain, so a
  // change several levels above is noticed here.
  return (p ? p->rectVersion() : 0) != parentStamp_;
}

void RectTransform::Touch() {
  dirty_ = true;
  Propagate();
}

void RectTransform::Propagate() const {
  unsigned long long before = rectVersion_;
  Refresh();
  // Children depend on this rectangle, not on its position, so a plain move stops here and leaves
  // the subtree alone.
  if (rectVersion_ == before) return;
  for (Transform* c : transform()->children())
    if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) {
      rt->dirty_ = true;
      rt->Propagate();
    }
}

void RectTransform::ForceUpdate() const {
  if (Stale()) Refresh();
}

unsigned long long RectTransform::rectVersion() const {
  ForceUpdate();
  return rectVersion_;
}

// The point in the parent that anchoredPosition is measured from: between the two anchors, at the
// pivot's fraction. Anchors 0 and 1 with pivot 0.5 in a parent from -200 to 200 give 0.
Vec2 RectTransform::AnchorReference(const Rect& pr) const {
  return {pr.x + pr.width * math::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * math::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::Refresh() const {
  Transform* t = transform();
  RectTransform* p = parentRect();
  Vec2 size = sizeDelta_;
  if (p) {
    Rect pr = p->rect();
    // Stretched anchors add their share of the parent: anchors 0 to 1, sizeDelta -20 and a parent
    // 400 wide give 380.
    size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
    size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
    Vec2 ref = AnchorReference(pr);
    Vec3 lp = t->localPosition();
    // Someone moved the Transform itself since we last placed it: that is the new position.
    if (written_ && (lp.x != writtenPos_.x || lp.y != writtenPos_.y)) anchoredPosition_ = lp.xy() - ref;
    Vec2 want = ref + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition({want.x, want.y, lp.z});
    writtenPos_ = want;
    written_ = true;
    parentStamp_ = p->rectVersion_;
  } else {
    // Without a parent rectangle the size is plain sizeDelta and the Transform's position is left
    // to its owner.
    parentStamp_ = 0;
    written_ = false;
  }
  // The local origin is the pivot: 200 x 100 with a centred pivot starts at (-100, -50).
  Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  if (r != rect_ || rectVersion_ == 0) {
    rect_ = r;
    rectVersion_ = NextRectVersion();
  }
  // Must come after SetLocalPosition above, or this object's own write would look like an outside
  // move and keep it stale.
  seenTransformVersion_ = t->version();
  dirty_ = false;
}

Vec2 RectTransform::anchoredPosition() const {
  ForceUpdate();
  return anchoredPosition_;
}

Rect RectTransform::rect() const {
  ForceUpdate();
  return rect_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  // A pending Transform move is converted with the old anchors here; after the change it would be
  // measured from the wrong reference point. The same holds for the other setters.
  ForceUpdate();
  if (anchorMin_ == v) return;
  anchorMin_ = v;
  Touch();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  ForceUpdate();
  if (anchorMax_ == v) return;
  anchorMax_ = v;
  Touch();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}
void RectTransform::SetPivot(Vec2 v) {
  ForceUpdate();
  if (pivot_ == v) return;
  pivot_ = v;
  Touch();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  ForceUpdate();  // adopt a pending Transform move first, so this value wins
  if (anchoredPosition_ == v) return;
  anchoredPosition_ = v;
  Touch();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  ForceUpdate();
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  Touch();
}

// Offset of the lower left corner from the lower left anchor. With anchoredPosition 0, sizeDelta
// -20 and pivot 0.5 it is 10, and offsetMax is -10: an inset of 10 on each side.
Vec2 RectTransform::offsetMin() const {
  Vec2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
  Vec2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  SetSizeDelta(sizeDelta_ - d);
  // Shifts the pivot by the part of the change that keeps the opposite corner still: moving the
  // left edge by 10 with pivot 0.5 takes 10 off the width and adds 5 to the position.
  SetAnchoredPosition(anchoredPosition() + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)});
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(anchoredPosition() + Vec2{d.x * pivot_.x, d.y * pivot_.y});
}

Vec3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(Vec3 s) { transform()->SetLocalScale(s); }
float RectTransform::rotation() const { return transform()->localEulerAngles().z; }
void RectTransform::SetRotation(float degrees) {
  Vec3 e = transform()->localEulerAngles();
  e.z = degrees;
  transform()->SetLocalEulerAngles(e);
}

// Solves Refresh's size formula for sizeDelta: a width of 250 with anchors 0 to 0.5 in a 400 wide
// parent needs 50. The position is kept, so the rectangle grows around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Vec2 psize = p ? p->rect().size() : Vec2{};
  Vec2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - psize.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - psize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  bool far = edge == Edge::Top || edge == Edge::Right;
  float a = far ? 1.0f : 0.0f;
  Vec2 mn = anchorMin_, mx = anchorMax_, pv = pivot_, sd = sizeDelta_, ap = anchoredPosition();
  if (vertical) {
    mn.y = mx.y = a;
    sd.y = size;
    // Far edges measure inwards, hence the minus: inset 10, size 100 and pivot 0.5 from the top
    // give -10 - 50 = -60.
    ap.y = far ? -inset - size * (1 - pv.y) : inset + size * pv.y;
  } else {
    mn.x = mx.x = a;
    sd.x = size;
    ap.x = far ? -inset - size * (1 - pv.x) : inset + size * pv.x;
  }
  SetAnchors(mn, mx);
  SetSizeDelta(sd);
  SetAnchoredPosition(ap);
}

// Corners go clockwise from the bottom left.
void RectTransform::GetLocalCorners(Vec3 (&out)[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 (&out)[4]) const {
  // Comes before the matrix is read, because fetching the rectangle also puts the Transform in its
  // up-to-date place.
  GetLocalCorners(out);
  const Mat4& m = transform()->LocalToWorld();
  for (auto& c : out) c = m.MultiplyPoint(c);
}

// An axis-aligned bound, so a rotated rectangle yields a larger one: a 100 unit square turned by
// 45 degrees gives about 141 x 141.
Rect RectTransform::GetWorldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  Vec2 mn = c[0].xy(), mx = c[0].xy();
  for (int i = 1; i < 4; ++i) {
    mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
    mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
  }
  return Rect::MinMax(mn, mx);
}

bool RectTransform::WorldToLocal(Vec2 world, Vec2& local) const {
  ForceUpdate();
  const Mat4& m = transform()->LocalToWorld();
  // Determinant of the x/y part of the matrix; near zero it cannot be inverted, and local is left
  // untouched.
  float det = m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1];
  if (std::abs(det) < 1e-12f) return false;  // scaled to nothing: nothing to hit
  local = transform()->InverseTransformPoint({world.x, world.y, 0}).xy();
  return true;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  Vec2 local;
  return WorldToLocal(world, local) && rect().Contains(local);
}

int RectTransform::GetSiblingIndex() const { return transform()->GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { transform()->SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { transform()->SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { transform()->SetAsLastSibling(); }

void RectTransform::OnTransformParentChanged() {
  // The Transform already moved (or kept its local values); read that against the new parent.
  dirty_ = true;
  // Between two rectangle parents, a changed local position becomes a new anchoredPosition, while
  // an unchanged one keeps anchoredPosition and the Transform is placed afresh in the new parent.
  Propagate();
}

}  // namespace engine
