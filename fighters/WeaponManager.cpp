#include "fighters/WeaponManager.h"

#include "engine/core/GameObject.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"

namespace brawlix {

engine::Rng& WeaponManager::Random() {
  if (WeaponManager* m = Instance()) return m->random;
  return engine::Random::Shared();
}

void WeaponManager::WeaponRemove(Hand hand, bool isAlsoDestroy) {
  auto& slot = playerWeapons[static_cast<size_t>(hand)];
  if (!slot) return;
  Weapon* w = slot.Get();
  slot = nullptr;
  if (Player* p = Player::instance.Get())
    if (BodyPart* h = p->GetHand(hand)) {
      h->weaponAttached = nullptr;
      h->gameObject()->SetTag("PlayerDealer");
    }
  if (isAlsoDestroy) engine::Destroy(w->gameObject());
}

}  // namespace brawlix
