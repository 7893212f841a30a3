/*
 * Puts a weapon into a hand and rolls for its special ability. SetToHand keeps the weapon inactive
 * while it ties it to the hand, takes over the hand's fighter and body, and sorts the pictures;
 * SetToHandCompletely then activates it and marks its side. The bodyControl set on the way is what
 * SpecialAbility later checks for a dead holder.
 */
#include "fighters/Weapon.h"

#include "match/SlowmotionController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Ability.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/StickmanControl.h"
#include "fighters/WeaponManager.h"
#include "match/SlowmotionDetector.h"

namespace brawlix {

bool Weapon::SpecialAbility(AbilityType type, AbilityInfo& info, DamageTaker* damaged,
                            const engine::Collision2D* contact, int originalDamage) {
  // Cleared first, so a caller that gets false never reads the result of an earlier trigger.
  info = AbilityInfo{};
  if (!ability || ability->Type() != type) return false;
  // r <= chance, so a chance of 0 still fires one time in a hundred.
  int r = WeaponManager::Random().Range(0, 100);
  if (r > abilityChance) return false;
  auto* holder = dynamic_cast<StickmanControl*>(bodyControl.Get());
  // A bodyControl that is not a StickmanControl gives a null holder and passes this check.
  if (holder && holder->isDead) return false;
  info = ability->OnTrigger(this, damaged, contact, originalDamage);
  return true;
}

void Weapon::SetToHand(BodyPart* bodyPart, Hand hand) {
  if (!bodyPart) {
    engine::Log::Warning("Something wrong! {} has no hand to go to", name());
    return;
  }
  gameObject()->SetActive(false);
  bodyPart->weaponAttached = this;
  transform()->SetParent(bodyPart->transform(), false);
  if (hand == Hand::Right && needFlip) {
    engine::Vec3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, 180, e.z});
  }
  bodyControl = bodyPart->bodyControl;
  // The hand's rbody reference wins; the component on the hand's own object is the fallback.
  rbody = bodyPart->rbody ? bodyPart->rbody.Get() : bodyPart->GetComponent<engine::Rigidbody2D>();
  // The armed hand gives up its dealer tag; for the player, WeaponManager::WeaponRemove puts it
  // back.
  bodyPart->gameObject()->SetTag("Untagged");
  SortByHand(bodyPart);
  if (dynamic_cast<Player*>(bodyPart->BodyControl()) && slowmotionDetector) {
    if (auto* slow = SlowmotionController::Instance()) slow->SetWeaponDetector(hand, this);
    slowmotionDetector->gameObject()->SetActive(true);
  }
}

void Weapon::SetToHandCompletely(StickmanControl* holder, Hand hand) {
  if (!holder) {
    engine::Log::Warning("Something wrong! {} has no holder", name());
    return;
  }
  SetToHand(holder->GetHand(hand), hand);
  gameObject()->SetActive(true);
  if (!dynamic_cast<Player*>(holder)) {
    gameObject()->SetTag("EnemyDealer");
  } else {
    // The player's weapon gets a layer per hand; a negative result leaves its layer as it is.
    int layer = engine::Layers::NameToLayer(std::string("Weapon ") + HandName(hand));
    if (layer >= 0) gameObject()->SetLayer(layer);
  }
}

void Weapon::SortByHand(BodyPart* bodyPart) {
  // The hand's own picture sits on its object, its rim one order behind; skins may hang more
  // pieces on the hand at other depths, which the weapon ignores.
  auto* fill = bodyPart->GetComponent<engine::SpriteRenderer>();
  if (!fill) return;
  // For a hand at order 10 the weapon goes to 11, or to 8, which is also behind the rim at 9.
  int order = drawOverHand ? fill->sortingOrder() + 1 : fill->sortingOrder() - 2;
  // The true includes inactive objects, which matters because SetToHand has already deactivated
  // the weapon.
  for (auto* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->SetSortingOrder(order);
}

}  // namespace brawlix
