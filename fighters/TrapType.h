#pragma once
#include <cstdint>

namespace brawlix {

// Index into the trap templates.
enum class TrapType : int32_t { Thorn = 0, ChainSaw = 1 };

}  // namespace brawlix
