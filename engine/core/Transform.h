#pragma once
// Position, rotation (euler degrees) and scale of an object, relative to its parent.
// A y rotation of 180 degrees mirrors the object and everything under it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world placement; false keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const { return LocalToWorld().Translation(); }
  void SetPosition(Vec3 p);
  // World euler angles. Exact for the 2D cases: rotations about z with mirroring about y.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  // World rotation about z in degrees (the 2D angle), and whether the object is mirrored.
  float rotationZ() const { return eulerAngles().z; }
  void SetRotationZ(float degrees);
  bool IsMirrored() const;
  Vec3 lossyScale() const;

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const;
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  Vec3 up() const { return TransformDirection({0, 1, 0}); }

  void Translate(Vec3 d) { SetPosition(position() + d); }
  // Bumped on every change of this transform or a parent (cheap change detection).
  unsigned long long version() const;
  // Bumped only when this transform's own local values or its parent change: a parent moving
  // leaves it alone, so code can tell "carried along" from "moved".
  unsigned long long localVersion() const { return localVersion_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkDirty();
  void LocalChanged();
  void AttachChild(Transform* c, int index);
  void DetachChild(Transform* c);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable bool dirty_ = true;
  unsigned long long version_ = 0;
  unsigned long long localVersion_ = 0;
};

}  // namespace engine
