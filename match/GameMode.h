#pragma once
#include <cstdint>

namespace brawlix {

enum class GameMode : int32_t { Story = 0, Survival = 1 };

}  // namespace brawlix
