/*
 * Numbers weapon materials; each value selects three neighbouring hit clips.
 */
#pragma once
#include <cstdint>

namespace brawlix {

enum class WeaponMaterial : int32_t { Steel = 0, Dagger = 1, Wood = 2, Other = 3 };

}  // namespace brawlix
