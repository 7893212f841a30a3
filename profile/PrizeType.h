#pragma once
#include <cstdint>

namespace brawlix {

// Kind of a prize on the wheel or on a card; Gem pays diamonds, Item is a power-up.
enum class PrizeType : int32_t { Gold = 0, Gem = 1, Item = 2, Skin = 3, Weapon = 4 };

}  // namespace brawlix
