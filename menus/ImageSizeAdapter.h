#pragma once
// Sizes an image from its parent's height, 20 units beyond it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace brawlix {

class ImageSizeAdapter : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> imageRect;
  engine::Ref<engine::RectTransform> parentRect;
  float xYScale = 1;

  void ModifySize();

 private:
  engine::Vec2 size_{};
};

}  // namespace brawlix
