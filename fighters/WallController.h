/*
 * Groups the arena's edge detectors behind one singleton, so their sensing can be started and
 * stopped together.
 */
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace brawlix {

class WallDetector;

class WallController : public Singleton<WallController> {
 public:
  std::vector<engine::Ref<WallDetector>> wallDetectors;
  void ActiveAll();
  void DeactivateAll();
};

}  // namespace brawlix
