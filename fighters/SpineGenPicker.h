#pragma once
// An item's animated preview in the shop and the reward screens: one skeletal graphic per
// skeleton set (generation), only the wanted one shown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class SkeletonAnimation;
}  // namespace engine

namespace brawlix {

class SpineGenPicker : public engine::Component {
 public:
  // One graphic per generation.
  std::vector<engine::Ref<engine::SkeletonAnimation>> spine;
  int32_t currentShowingGen = 0;

  // Hides the graphic shown now, shows generation spineGen playing spineName looping on track 0
  // (from its start, even when it was already shown) and hands back its rectangle.
  void Set(int spineGen, const std::string& spineName, engine::RectTransform*& spineRect);
};

}  // namespace brawlix
