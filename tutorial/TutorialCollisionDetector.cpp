/*
 * Watches one spot in the level and raises the tutorial's signal when the player's fighter gets
 * there. Show places and arms the marker; the trigger callback and the distance test in
 * FixedUpdate both end in Enter, where armed_ lets only the first through, so one Show gives at
 * most one signal.
 */
#include "tutorial/TutorialCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "match/LevelController.h"
#include "tutorial/Tutorial.h"

namespace brawlix {

void TutorialCollisionDetector::Show(engine::Vec2 pos) {
  if (auto* level = LevelController::Instance()) transform()->SetParent(level->transform(), true);
  // Position and scale are set after the change of parent, so that they are the final values under
  // the level.
  transform()->SetPosition({pos.x, pos.y, 0});
  transform()->SetLocalScale({1, 1, 0});
  if (ring) ring->SetActive(true);
  gameObject()->SetActive(true);
  if (collider) collider->SetEnabled(true);
  armed_ = true;
}

void TutorialCollisionDetector::OnTriggerEnter2D(engine::Collider2D*) { Enter(); }

void TutorialCollisionDetector::FixedUpdate() {
  // The fighter's limbs are bodies too; any of them inside the area counts as entering it.
  if (!armed_ || !collider) return;
  Player* p = Player::instance.Get();
  if (!p) return;
  const engine::Vec2 at = transform()->position().xy();
  const float reach = collider->radius();
  for (const auto& part : p->parts)
    if (part && engine::Vec2::Distance(part->transform()->position().xy(), at) <= reach) {
      Enter();
      return;
    }
}

void TutorialCollisionDetector::Enter() {
  if (!armed_) return;
  armed_ = false;
  ++reached_;
  if (collider) collider->SetEnabled(false);
  if (ring) ring->SetActive(false);
  if (Tutorial* t = Tutorial::Instance()) t->TriggerNextAction();
}

}  // namespace brawlix
