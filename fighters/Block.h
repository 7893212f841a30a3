#pragma once
// Defensive: cancels the blow landing on the holder, with the shield sound and flash.
#include "fighters/Ability.h"

namespace brawlix {

class Block : public Ability {
 public:
  // Seconds the "shield" flash stays on before its track is cleared.
  static constexpr float kFlashTime = 0.15f;

  Block() { type = AbilityType::Defense; }
  AbilityInfo OnTrigger(Weapon* weaponCall, DamageTaker* damaged, const engine::Collision2D* contact,
                        int originalDamage) override;
};

}  // namespace brawlix
