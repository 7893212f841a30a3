/*
 * Moves one highlight object between parents and toggles its visibility.
 */
#include "fighters/SkinLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace brawlix {

void SkinLight::Show(engine::Transform* parent) {
  transform()->SetParent(parent, false);
  // Set after parenting, because the offset is relative to the new parent.
  transform()->SetLocalPosition(offset);
  gameObject()->SetActive(true);
}

void SkinLight::Hide() { gameObject()->SetActive(false); }

}  // namespace brawlix
