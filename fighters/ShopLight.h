#pragma once
// The shop's highlight of an equipped item: it moves onto the grid item it marks. Each kind of
// item has its own highlight class (its own Hiderton slot) built on this one.
#include "engine/core/Math.h"
#include "foundation/Hiderton.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace brawlix {

// Re-parents the highlight to parent (keeping its local placement), puts it at offset and shows it.
void ShowShopLight(engine::Component& light, engine::Transform* parent, engine::Vec3 offset);
void HideShopLight(engine::Component& light);

template <typename Self>
class ShopLight : public Hiderton<Self> {
 public:
  // Local position of the highlight on the marked item.
  engine::Vec3 offset{0, 49, 0};

  void Show(engine::Transform* parent) { ShowShopLight(*this, parent, offset); }
  void Hide() { HideShopLight(*this); }
};

}  // namespace brawlix
