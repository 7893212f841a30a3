#pragma once
#include <cstdint>

namespace brawlix {

// Arena backdrop, chosen with the chapter.
enum class Background : int32_t { City = 0, Universe = 1, Forest = 2 };

}  // namespace brawlix
