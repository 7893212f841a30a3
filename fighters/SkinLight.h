#pragma once
// The shop's highlight of the equipped skin: it moves onto the grid item it marks.
#include "engine/core/Math.h"
#include "foundation/Hiderton.h"

namespace engine {
class Transform;
}

namespace brawlix {

class SkinLight : public Hiderton<SkinLight> {
 public:
  // Local position of the highlight on the marked item.
  engine::Vec3 offset{0, 49, 0};

  // Re-parents the highlight to parent (keeping its local placement), puts it at offset and shows it.
  void Show(engine::Transform* parent);
  void Hide();
};

}  // namespace brawlix
