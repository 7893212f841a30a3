/*
 * Searches the parents for the fighter, the weapon and the hand, then calls OnInit, so a subclass
 * can use these fields there.
 */
#include "fighters/WeaponHandling.h"

#include "fighters/BodyPart.h"
#include "fighters/StickmanControl.h"
#include "fighters/Weapon.h"

namespace brawlix {

void WeaponHandling::Awake() {
  stickman = GetComponentInParent<StickmanControl>(true);
  weapon = GetComponentInParent<Weapon>(true);
  if (weapon) weapon->specialHandling = this;
  handHolder = GetComponentInParent<BodyPart>(true);
  // Left is also the result when the fighter or the hand is not found.
  hand = stickman && handHolder && stickman->GetHand(Hand::Right) == handHolder.Get() ? Hand::Right : Hand::Left;
  OnInit();
}

}  // namespace brawlix
