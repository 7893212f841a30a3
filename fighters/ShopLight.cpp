/*
 * Moves, shows and hides a shop highlight through its base component, so the ShopLight template
 * only has to forward to plain functions.
 */
#include "fighters/ShopLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace brawlix {

void ShowShopLight(engine::Component& light, engine::Transform* parent, engine::Vec3 offset) {
  light.transform()->SetParent(parent, false);
  light.transform()->SetLocalPosition(offset);
  light.gameObject()->SetActive(true);
}

void HideShopLight(engine::Component& light) { light.gameObject()->SetActive(false); }

}  // namespace brawlix
