/*
 * Shows one highlight object under a chosen parent and hides it by deactivating it.
 */
#include "fighters/WeaponLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace brawlix {

void WeaponLight::Show(engine::Transform* parent) {
  transform()->SetParent(parent, false);
  // Set after the re-parenting, since the offset is local to the new parent.
  transform()->SetLocalPosition(offset);
  gameObject()->SetActive(true);
}

void WeaponLight::Hide() { gameObject()->SetActive(false); }

}  // namespace brawlix
