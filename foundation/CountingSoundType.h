#pragma once
#include <cstdint>

namespace brawlix {

// Tick sound of a counter step: None is silent, One to Three pick the first to third count sound.
enum class CountingSoundType : int32_t {
  None = 0,
  One = 1,
  Two = 2,
  Three = 3,
};

}  // namespace brawlix
