#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle the way common engines
// define it, so screen descriptions can be written as numbers:
//   size        = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point = anchor reference point + anchoredPosition, where the reference point is the
//                 pivot-weighted point between the two anchor corners in the parent.
// Units are canvas (reference) units, y up. The object's Transform carries the result: its local
// position is the pivot point relative to the parent's pivot, and its scale and z rotation are the
// rectangle's scale and rotation. So the Transform's world space of an overlay canvas is screen
// pixels (origin bottom-left, y up), and moving the Transform directly (SetPosition, re-parenting
// with worldPositionStays) is read back as a new anchoredPosition. Setters update the Transforms
// of the object and of the children that depend on its rectangle at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // A new UI object under parent (a GameObject with a RectTransform).
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  static RectTransform* Create(std::string name, RectTransform* parent);
  // The RectTransform of go, added when it has none.
  static RectTransform* Of(GameObject* go);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Edges relative to the anchor corners (lower-left and upper-right).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Stored on the Transform; provided here so UI code reads in one place.
  Vec3 localScale() const;
  void SetLocalScale(Vec3 s);
  float rotation() const;  // degrees about z, counter-clockwise
  void SetRotation(float degrees);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Size along an axis with the anchors kept (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, inset from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vec3 (&out)[4]) const;
  void GetWorldCorners(Vec3 (&out)[4]) const;
  // Axis-aligned bounds of the world corners: screen pixels for overlay canvases.
  Rect GetWorldRect() const;
  // World (screen pixel) point to local space; false when the transform cannot be inverted.
  bool WorldToLocal(Vec2 world, Vec2& local) const;
  bool ContainsWorldPoint(Vec2 world) const;

  RectTransform* parentRect() const;
  // The nearest Canvas on this object or above.
  Canvas* canvas() const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Changes whenever rect() changes (size or pivot offset); children compare it to notice.
  unsigned long long rectVersion() const;
  // Brings rect and Transform position up to date now (normally lazy).
  void ForceUpdate() const;

  void OnTransformParentChanged() override;

 private:
  void Refresh() const;
  bool Stale() const;
  // A setter changed something: place this object now and, when its rectangle changed, the
  // children whose placement depends on it, so Transforms are always in step.
  void Touch();
  void Propagate() const;
  // The anchor reference point in the parent's pivot space; zero without a parent rectangle.
  Vec2 AnchorReference(const Rect& parentRect) const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};

  // Lazy layout state.
  mutable bool dirty_ = true;
  mutable Rect rect_{};
  mutable unsigned long long rectVersion_ = 0;
  mutable unsigned long long parentStamp_ = 0;
  mutable unsigned long long seenTransformVersion_ = ~0ull;
  mutable Transform* cachedParentT_ = nullptr;
  mutable Ref<RectTransform> cachedParentRt_;
  mutable bool cachedParentValid_ = false;
  mutable bool written_ = false;
  mutable Vec2 writtenPos_{};
};

}  // namespace engine
