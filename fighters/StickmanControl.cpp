/*
 * Applies damage and healing to a fighter and carries out its death. Both clamp health between
 * zero and the maximum, then post it as a fraction under postEventID. Damage that leaves zero
 * health goes on to Die, which turns the control off, breaks the limbs, notifies the held weapons'
 * handlings and finally calls the subclass's ExtraDie.
 */
#include "fighters/StickmanControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/AbilityType.h"
#include "fighters/BodyPart.h"
#include "fighters/DamageTaker.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponHandling.h"
#include "foundation/AudioController.h"
#include "foundation/EventDispatcher.h"

namespace brawlix {

void StickmanControl::Awake() {
  if (isTesting) SetEnabled(false);
  ExtraStart();
}

BodyPart* StickmanControl::GetPart(BodyPartName name) const {
  auto i = static_cast<size_t>(name);
  return i < parts.size() ? parts[i].Get() : nullptr;
}
BodyPart* StickmanControl::GetHand(Hand hand) const {
  // Relies on the two hands standing in BodyPartName in the order of Hand, starting at 2.
  return GetPart(static_cast<BodyPartName>(static_cast<int>(hand) + 2));
}

void StickmanControl::SetHealth(int value, bool isAlsoCurrentHealth) {
  SetMaxHealth(value);
  if (isAlsoCurrentHealth)
    health = value;
  else if (health > MaxHealth())
    health = MaxHealth();
}

void StickmanControl::TakeDamage(int amount) {
  health = std::clamp(health - amount, 0, MaxHealth());
  OnHPChanged();
  // Listeners receive the zero fraction before death begins; further hits on a dead fighter still
  // post, but Die returns at once.
  if (health <= 0) Die();
}

void StickmanControl::Heal(int amount) {
  health = std::clamp(health + amount, 0, MaxHealth());
  OnHPChanged();
}

int StickmanControl::Heal(float percent) {
  // Exact halves go to the even number in the default rounding mode: 0.25 of a maximum of 50 is
  // 12.5 and heals 12.
  int amount = static_cast<int>(std::nearbyint(static_cast<double>(MaxHealth()) * percent));
  health = std::clamp(health + amount, 0, MaxHealth());
  OnHPChanged();
  return amount;
}

void StickmanControl::OnHPChanged() {
  // A maximum of zero reports an empty bar instead of dividing by zero.
  float fraction = MaxHealth() > 0 ? static_cast<float>(health) / static_cast<float>(MaxHealth()) : 0.0f;
  EventDispatcherExtension::PostEvent(this, postEventID, fraction);
}

void StickmanControl::DamageUp() {
  if (isDamageUp) return;
  isDamageUp = true;
  // An absolute value, 1.5 times Unit's default of 180, so it does not build on the current
  // damage.
  SetDamage(270);
}

void StickmanControl::DamageDown() {
  if (!isDamageUp) return;
  isDamageUp = false;
  SetDamage(180);
}

bool StickmanControl::CheckShield(const engine::Collision2D* contact, int amount) {
  // The left hand is asked first; if its weapon blocks, the right one is not asked at all.
  return CheckShieldCore(GetHand(Hand::Left), contact, amount) ||
         CheckShieldCore(GetHand(Hand::Right), contact, amount);
}

bool StickmanControl::CheckShieldCore(BodyPart* bodyPart, const engine::Collision2D* contact, int amount) {
  if (!bodyPart || !bodyPart->weaponAttached) return false;
  AbilityInfo info;
  return bodyPart->weaponAttached->SpecialAbility(AbilityType::Defense, info, nullptr, contact, amount);
}

void StickmanControl::Die() {
  if (isDead) return;
  // Set before the steps below, so a nested call to Die during them does nothing.
  isDead = true;
  SetEnabled(false);
  if (auto* audio = AudioController::Instance()) {
    engine::PanScope from(DamageTaker::PanAt(Hip() ? Hip()->position() : transform()->position().xy()));
    audio->StickmanBreak();
  }
  BreakToPieces();
  BodyPart* right = GetHand(Hand::Right);
  BodyPart* left = GetHand(Hand::Left);
  Weapon* rightWeapon = right ? right->weaponAttached.Get() : nullptr;
  Weapon* leftWeapon = left ? left->weaponAttached.Get() : nullptr;
  CheckDestroyHandling({rightWeapon, leftWeapon});
  ExtraDie(rightWeapon, leftWeapon);
}

void StickmanControl::BreakToPieces() {
  // Parts 2 and 3 are the hands, the only ones broken with true.
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i]) parts[i]->Break(i == 2 || i == 3);
}

void StickmanControl::CheckDestroyHandling(const std::array<Weapon*, 2>& weapons) {
  for (Weapon* w : weapons)
    if (w && w->specialHandling) w->specialHandling->OnBeforeDestroyed();
}

}  // namespace brawlix
