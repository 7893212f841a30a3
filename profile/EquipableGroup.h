#pragma once
#include <cstdint>

namespace brawlix {

// Rarity of weapons and skins; None keeps an item out of the rarity groups.
enum class EquipableGroup : int32_t { None = 0, Common = 1, Rare = 2, Epic = 3 };

}  // namespace brawlix
