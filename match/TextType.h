#pragma once
#include <cstdint>

namespace brawlix {

// Kind of damage number; only Large is drawn differently.
enum class TextType : int32_t { Damage = 0, Critical = 1, Heal = 2, Large = 3, Small = 4 };

}  // namespace brawlix
