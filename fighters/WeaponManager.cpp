/*
 * Builds weapons from templates, by type or by random draw, and takes them out of the player's
 * hands. Requests by type read the full weaponList, while random draws use activeOnlyWeaponList, a
 * copy without the switched-off types. That copy is built on Awake and again whenever
 * weaponsSwitchedOff fires, until OnDestroy unsubscribes.
 */
#include "fighters/WeaponManager.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "match/SlowmotionController.h"

namespace brawlix {
namespace {

Weapon* Make(const engine::Template& t) {
  engine::GameObject* go = engine::Instantiate(t);
  if (!go) return nullptr;
  auto* w = go->GetComponent<Weapon>();
  if (!w) {
    engine::Log::Warning("Something wrong! Template {} makes no weapon", t.name);
    // Without a Weapon the caller gets null and could not reach the new object, so it is destroyed
    // here.
    engine::Destroy(go);
  }
  return w;
}

}  // namespace

engine::Rng& WeaponManager::Random() {
  if (WeaponManager* m = Instance()) return m->random;
  return engine::Random::Shared();
}

void WeaponManager::Awake() {
  BuildRandomPool();
  // Kept in a member so OnDestroy can remove the same handler; the Ref is tested before use in
  // case the manager is gone.
  catalogueLoaded_ = [self = engine::Ref<WeaponManager>(this)] {
    if (self) self->BuildRandomPool();
  };
  ShopGridItemEvent::weaponsSwitchedOff += catalogueLoaded_;
}

void WeaponManager::OnDestroy() { ShopGridItemEvent::weaponsSwitchedOff -= catalogueLoaded_; }

void WeaponManager::BuildRandomPool() {
  // Starting from the full list lets a rebuild bring back types that are no longer switched off.
  activeOnlyWeaponList = weaponList;
  // With types in ascending order, erasing from the back keeps the remaining indexes valid: for 2
  // and 5, index 4 goes first, then 1. Going forward, removing index 1 would shift type 5 down to
  // index 3.
  for (auto it = switchedOffTypes.rbegin(); it != switchedOffTypes.rend(); ++it) {
    int index = *it - 1;
    if (index < 0 || index >= static_cast<int>(activeOnlyWeaponList.size())) {
      engine::Log::Warning("Something wrong! Switched-off weapon type {} is not in a pool of {}", *it,
                           activeOnlyWeaponList.size());
      continue;
    }
    activeOnlyWeaponList.erase(activeOnlyWeaponList.begin() + index);
    engine::Log::Info("{} {}", index, activeOnlyWeaponList.size());
  }
}

Weapon* WeaponManager::GetWeapon(WeaponType weaponType) {
  // Types count from 1, the list from 0, so type 0 gives -1 and is rejected below.
  int index = static_cast<int>(weaponType) - 1;
  if (index < 0 || index >= static_cast<int>(weaponList.size()) || !weaponList[static_cast<size_t>(index)]) {
    engine::Log::Warning("Something wrong! No weapon template for type {}", static_cast<int>(weaponType));
    return nullptr;
  }
  return Make(weaponList[static_cast<size_t>(index)]);
}

Weapon* WeaponManager::GetRandomWeapon(bool hasNoWeaponChance) {
  // A pool of nothing but test-only weapons would draw for ever.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    int n = static_cast<int>(activeOnlyWeaponList.size());
    // Draws from n upward mean no weapon: with 10 weapons m is 25, so 15 of the 25 slots are
    // empty-handed.
    int m = hasNoWeaponChance ? n + static_cast<int>(1.5 * n) : n;
    int a = random.Range(0, m);
    if (a >= n) return nullptr;
    const engine::Template& t = activeOnlyWeaponList[static_cast<size_t>(a)];
    // Read from the template: a test-only weapon is never built just to be thrown away.
    if (t.HasFlag(Weapon::kDisableForTestFlag)) continue;
    Weapon* w = Make(t);
    if (!w) return nullptr;
    // The component's own switch is checked too, since a template may lack the flag while its
    // weapon has the switch set.
    if (!w->isDisableForTest) return w;
    engine::Destroy(w->gameObject());
  }
  engine::Log::Warning("Something wrong! Every weapon in the pool is switched off for tests");
  return nullptr;
}

int WeaponManager::PlayerWeaponCompare() const {
  Weapon* left = GetPlayerWeapon(Hand::Left);
  Weapon* right = GetPlayerWeapon(Hand::Right);
  // An empty hand is chosen before levels are compared, the left one first; on equal levels the
  // right hand is returned.
  if (!left) return static_cast<int>(Hand::Left);
  if (!right) return static_cast<int>(Hand::Right);
  return static_cast<int>(right->level >= left->level ? Hand::Right : Hand::Left);
}

void WeaponManager::WeaponRemove(Hand hand, bool isAlsoDestroy) {
  auto& slot = playerWeapons[static_cast<size_t>(hand)];
  if (!slot) return;
  Weapon* w = slot.Get();
  // The slot is emptied first, so a repeated call for this hand returns early; w keeps the weapon
  // for the steps below.
  slot = nullptr;
  if (Player* p = Player::instance.Get())
    if (BodyPart* h = p->GetHand(hand)) {
      h->weaponAttached = nullptr;
      h->gameObject()->SetTag("PlayerDealer");
    }
  // A failure to unregister must not keep the weapon in the hand.
  try {
    if (auto* slow = SlowmotionController::Instance()) slow->RemoveWeaponDetector(hand, w);
  } catch (const std::exception& e) {
    engine::Log::Warning("Weapon detector not removed: {}", e.what());
  }
  // Comes last because the detector removal above still takes w; without isAlsoDestroy the weapon
  // object lives on, out of the hand.
  if (isAlsoDestroy) engine::Destroy(w->gameObject());
}

}  // namespace brawlix
