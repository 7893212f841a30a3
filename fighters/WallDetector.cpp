/*
 * Sweeps a box across the arena from one edge and tells an enemy found within 0.5 of it to retreat
 * to the middle. mapSize is shared by the detectors: Awake of the Left and Down ones fills it and
 * Start reads it, so those Awake calls have to come first.
 */
#include "fighters/WallDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "fighters/AttachedObject.h"
#include "fighters/EnemyAI.h"

namespace brawlix {

void WallDetector::Awake() {
  layerMask = static_cast<int32_t>(engine::Layers::GetMask({"Enemy", "Enemy2", "Enemy3"}));
  m_direction = directionList[static_cast<size_t>(direction)];
  // The detectors looking left and down stand on the right and top edges of the arena.
  if (direction == Direction::Left) mapSize.x = 2 * (transform()->position().x - mapCentre.x);
  // With the detector at y = 6 and the centre at y = 1, the height is 2 * (6 - 1) = 10.
  if (direction == Direction::Down) mapSize.y = 2 * (transform()->position().y - mapCentre.y);
}

void WallDetector::Start() {
  // The box is 1 thick along the sweep and spans the arena across it.
  if (direction == Direction::Up || direction == Direction::Down) {
    boxSize = {mapSize.x, 1};
    distance = mapSize.y;
  } else {
    boxSize = {1, mapSize.y};
    distance = mapSize.x;
  }
}

void WallDetector::Sense() {
  engine::Vec2 origin = transform()->position().xy();
  engine::RaycastHit2D hit =
      engine::Physics2D::BoxCast(origin, boxSize, 0, m_direction, distance, static_cast<unsigned>(layerMask));
  // A miss, or a hit on an object without an AttachedObject, leaves info at its previous hit.
  if (!hit) return;
  auto* attached = hit.collider->gameObject()->GetComponent<AttachedObject>();
  if (!attached) return;
  info.unit = attached->bodyControl;
  info.distance = hit.distance;
  if (info.distance <= 0.5f)
    if (auto* enemy = dynamic_cast<EnemyAI*>(attached->bodyControl.Get()))
      enemy->SuggestToFight(FightingStyle::RetrieveToMid);
}

}  // namespace brawlix
