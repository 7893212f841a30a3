#pragma once
// The menu's shop screen: the four tabs (weapons, skins, power-ups, currency packs) as paged
// grids of cards, the showrooms beside the weapon and skin grids, and the offers beside the
// currency packs.
namespace engine {
class Transform;
}
namespace brawlix {
class UIScreen;
}

namespace content {

brawlix::UIScreen* BuildShopScreen(engine::Transform* canvas);
// The main screen's shop button: the shop on its first tab.
void OpenShop();

}  // namespace content
