#pragma once
#include <cstdint>

namespace brawlix {

// Sequence types the messages out and waits for a tap after each; NoneSequence shows the first at once.
enum class MessageShowingMode : int32_t { Sequence = 0, NoneSequence = 1 };

}  // namespace brawlix
