/*
 * Heals the weapon's holder when a blow lands, plays the heal effect and shows the amount as a
 * number; the returned AbilityInfo is a default one in every case.
 */
#include "fighters/Lifesteal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "match/DamageShowerController.h"

namespace brawlix {

AbilityInfo Lifesteal::OnTrigger(Weapon* weaponCall, DamageTaker*, const engine::Collision2D* contact, int) {
  // A weapon whose controller is not a StickmanControl, or that has none, heals nobody.
  auto* holder = weaponCall ? dynamic_cast<StickmanControl*>(weaponCall->Control()) : nullptr;
  if (!holder) return {};
  if (engine::SkeletonAnimation* fx = holder->HealFX()) {
    fx->state().SetAnimation(0, "HP recover", false);
    fx->gameObject()->SetActive(true);
  }
  int amount = holder->Heal(scale);
  // Halfway between the blow and the player's head (the holder's own without a player).
  engine::Rigidbody2D* head = Player::instance ? Player::instance->Head() : nullptr;
  if (!head) head = holder->Head();
  engine::Vec2 headAt = head ? head->position() : holder->transform()->position().xy();
  // With no contact point the blow counts as being at the head, so the number appears right there.
  // A hit at (4, 2) and a head at (0, 0) put it at (2, 1).
  engine::Vec2 hitAt = contact && contact->contactCount > 0 ? contact->contacts[0].point : headAt;
  engine::Vec2 at = (hitAt + headAt) * 0.5f;
  if (auto* numbers = DamageShowerController::Instance())
    numbers->Spawn({at.x, at.y, 0}, CollideTag::None, amount, TextType::Heal);
  return {};
}

}  // namespace brawlix
