#pragma once
#include <cstdint>

namespace brawlix {

// The arena backdrop of a chapter's fights.
enum class Background : int32_t { City = 0, Universe = 1, Forest = 2 };
inline constexpr int kBackgroundCount = 3;

}  // namespace brawlix
