#include "fighters/WeaponManager.h"

namespace brawlix {

engine::Rng& WeaponManager::Random() {
  if (WeaponManager* m = Instance()) return m->random;
  return engine::Random::Shared();
}

}  // namespace brawlix
