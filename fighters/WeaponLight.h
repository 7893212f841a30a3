#pragma once
// The shop's highlight of the equipped weapon: it moves onto the grid item it marks.
#include "engine/core/Math.h"
#include "foundation/Hiderton.h"

namespace engine {
class Transform;
}

namespace brawlix {

class WeaponLight : public Hiderton<WeaponLight> {
 public:
  // Local position of the highlight on the marked item.
  engine::Vec3 offset{0, 49, 0};

  // Re-parents the highlight to parent (keeping its local placement), puts it at offset and shows it.
  void Show(engine::Transform* parent);
  void Hide();
};

}  // namespace brawlix
