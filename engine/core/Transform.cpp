/*
 * Keeps an object's local placement and derives its world matrix on demand. Setters store local
 * values and mark the subtree dirty; the next LocalToWorld call rebuilds the matrix, and any dirty
 * ancestors, from the parent chain. World setters convert into the parent's space and go through
 * the local ones. World angles cover z rotation and mirroring for parented objects.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// One counter serves all transforms, so two changes never share a number; 0 means never changed.
unsigned long long NextVersion() {
  static unsigned long long v = 0;
  return ++v;
}
}  // namespace

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localEuler_, localScale_);
    // The parent is brought up to date first, so a clean child implies clean ancestors. MarkDirty
    // relies on this.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

unsigned long long Transform::version() const { return version_; }

void Transform::MarkDirty() {
  version_ = NextVersion();
  if (dirty_) {
    // Children are dirty too whenever a parent is (they were dirtied with it).
    for (auto* c : children_)
      if (!c->dirty_) c->MarkDirty();
    return;
  }
  dirty_ = true;
  for (auto* c : children_) c->MarkDirty();
}

void Transform::LocalChanged() {
  MarkDirty();
  // Children get a new version_ from MarkDirty, but only this transform copies it here.
  localVersion_ = version_;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  LocalChanged();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  LocalChanged();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  LocalChanged();
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(p) : p);
}

Vec3 Transform::TransformDirection(Vec3 d) const {
  // Direction ignores scale.
  Vec3 e = eulerAngles();
  // Uses a matrix rebuilt from the world angles, so for a parented object any x rotation is lost.
  return Mat4::RotateEuler(e).MultiplyVector(d);
}

bool Transform::IsMirrored() const {
  const Mat4& m = LocalToWorld();
  // The sign of the determinant of the x and y axes: a 180 degree y turn makes it negative, and so
  // does a negative scale on just one of them.
  return m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1] < 0;
}

Vec3 Transform::eulerAngles() const {
  if (!parent_) return localEuler_;
  // Sum along the chain: exact for z rotations and y flips of 0/180, which is all the game uses.
  const Mat4& m = LocalToWorld();
  bool mirrored = m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1] < 0;
  // Mirroring negates the x axis's x part, so it is negated back before the angle is taken.
  float z = mirrored ? std::atan2(m.m[0][1], -m.m[0][0]) : std::atan2(m.m[0][1], m.m[0][0]);
  return {0, mirrored ? 180.0f : 0.0f, math::WrapAngle(z * kRad2Deg)};
}

void Transform::SetEulerAngles(Vec3 e) {
  if (!parent_) {
    SetLocalEulerAngles(e);
    return;
  }
  Vec3 pe = parent_->eulerAngles();
  bool parentMirrored = parent_->IsMirrored();
  // Any y within 90 degrees of 180 counts as mirrored; other values snap to 0, and e.x is dropped.
  bool wantMirrored = std::abs(math::DeltaAngle(e.y, 180.0f)) < 90.0f;
  float localY = parentMirrored != wantMirrored ? 180.0f : 0.0f;
  // A flip between parent and child turns the parent's z angle around.
  float localZ = localY != 0 ? e.z + pe.z : e.z - pe.z;
  SetLocalEulerAngles({0, localY, math::WrapAngle(localZ)});
}

void Transform::SetRotationZ(float degrees) {
  Vec3 e = eulerAngles();
  e.z = degrees;
  SetEulerAngles(e);
}

Vec3 Transform::lossyScale() const {
  const Mat4& m = LocalToWorld();
  auto len = [&](int c) { return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]); };
  return {len(0), len(1), len(2)};
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Descends only into the first child with a matching name; a later sibling of the same name is
  // not tried.
  for (auto* c : children_)
    if (c->gameObject()->name() == head)
      return slash == std::string_view::npos ? c : c->Find(path.substr(slash + 1));
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->RootIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject()->SetRootIndex(index);
    return;
  }
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so the index is the final place among the siblings, and the size
  // means last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  // Order is not placement: the cached matrix and localVersion_ stay as they are.
  version_ = NextVersion();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Changes only the links. The caller must mark c dirty, since its world matrix now depends on
// another parent.
void Transform::AttachChild(Transform* c, int index) {
  index = std::clamp(index, 0, static_cast<int>(children_.size()));
  children_.insert(children_.begin() + index, c);
  c->parent_ = this;
}

void Transform::DetachChild(Transform* c) {
  // c must be a child of this transform, as erasing the end iterator is undefined.
  children_.erase(std::find(children_.begin(), children_.end(), c));
  c->parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  gameObject()->SetParentInternal(newParent, worldPositionStays);
}

}  // namespace engine
