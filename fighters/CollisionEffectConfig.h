#pragma once

namespace brawlix {

// Knock-back and blood tuning shared by every limb segment.
struct CollisionEffectConfig {
  // Knock-back force at zero attacker speed (developer presets 9 to 15; the middle one).
  float minimumScale = 12;
  // Knock-back force added per unit of attacker speed.
  float increasingRate = 1.2f;
  // Knock-back factor when the struck segment holds a weapon.
  float weaponScale = 0.6f;
  // Speed along the hit normal from which a hit tears blood.
  float bloodTearThreshold = 6;

  float GetScale(float velocity) const { return minimumScale + increasingRate * velocity; }
};

}  // namespace brawlix
