#pragma once
#include <cstdint>

namespace brawlix {

// Story: a chapter's level, won after its last wave. Survival: endless waves until the player falls.
enum class GameMode : int32_t { Story = 0, Survival = 1 };

}  // namespace brawlix
