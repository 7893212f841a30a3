#pragma once
// A weapon held in a hand segment: it shares the hand's body and deals that hand's blows.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "fighters/AbilityType.h"
#include "fighters/AttachedObject.h"
#include "fighters/BodyPartName.h"
#include "foundation/WeaponMaterial.h"

namespace engine {
struct Collision2D;
}

namespace brawlix {

class Ability;
class BodyPart;
class DamageTaker;
class StickmanControl;
class SlowmotionDetector;
class WeaponHandling;

class Weapon : public AttachedObject {
 public:
  WeaponMaterial material = WeaponMaterial::Other;
  int32_t level = 1;
  // Mirrored (local y rotation 180) when held in the right hand.
  bool needFlip = false;
  bool isDisableForTest = false;
  // The mark a weapon template carries when its weapon has isDisableForTest.
  static constexpr const char* kDisableForTestFlag = "isDisableForTest";
  engine::Ref<SlowmotionDetector> slowmotionDetector;
  float damageScale = 1;
  std::shared_ptr<Ability> ability;
  int32_t abilityChance = 0;
  engine::Ref<WeaponHandling> specialHandling;
  // Pictures go over the holding hand rather than under it: things worn on the fist or forearm.
  bool drawOverHand = false;

  WeaponMaterial Material() const { return material; }
  int32_t Level() const { return level; }
  bool IsDisableForTest() const { return isDisableForTest; }
  float DamageScale() const { return damageScale; }
  WeaponHandling* SpecialHandling() const { return specialHandling.Get(); }

  // Rolls the ability of that type against abilityChance; the holder must be alive.
  bool SpecialAbility(AbilityType type, AbilityInfo& info, DamageTaker* damaged, const engine::Collision2D* contact,
                      int originalDamage);
  void ReadyToUse() {}

  // Hangs the weapon, still hidden, in that hand: it joins the hand's body and takes over its blows.
  void SetToHand(BodyPart* bodyPart, Hand hand);
  // SetToHand, shown, and marked as the holder's side: tagged for an enemy, on the hand's weapon
  // layer for the player.
  void SetToHandCompletely(StickmanControl* holder, Hand hand);

 private:
  // All pictures go at one order just under the holding hand's (or just over it), so the fist
  // covers the grip; among themselves they keep the order they were made in.
  void SortByHand(BodyPart* bodyPart);
};

}  // namespace brawlix
