#pragma once
// Watches one arena edge: an enemy pressed against it is sent back toward the middle.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunEnd.h"
#include "fighters/Direction.h"

namespace brawlix {

class Unit;

struct HitInfo {
  engine::Ref<Unit> unit;
  float distance = 0;
};

class WallDetector : public engine::Component {
 public:
  static inline engine::Vec2 mapSize{};
  // The middle of the arena, authored with it: the sensors on the right and top edges measure
  // the size from here, so an arena need not sit on the origin (the floor is not at -ceiling).
  static inline engine::Vec2 mapCentre{};
  static inline const engine::ResetAtRunEnd resetMap{[] { mapSize = mapCentre = {}; }};
  static inline const std::array<engine::Vec2, 4> directionList = {
      engine::Vec2{0, 1}, engine::Vec2{0, -1}, engine::Vec2{-1, 0}, engine::Vec2{1, 0}};

  Direction direction = Direction::Up;
  HitInfo info;
  engine::Vec2 m_direction{};
  int32_t layerMask = 0;
  engine::Vec2 boxSize{1, 1};
  float distance = 0;

  engine::Vec2 GetDirection() const { return m_direction; }
  // Sweeps now; the same check runs after every frame while enabled.
  void Sense();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override { Sense(); }
};

}  // namespace brawlix
