#pragma once
#include <cstdint>

namespace brawlix {

// The shop screen's tabs, in the order of their buttons and panels.
enum class ShopTab : int32_t { Weapon = 0, Skin = 1, PowerUp = 2, Currency = 3 };
inline constexpr int kShopTabCount = 4;

}  // namespace brawlix
