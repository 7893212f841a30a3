#pragma once
#include <cstdint>

namespace brawlix {

// Which clock paces a counter: real time (runs on while the game is slowed or stopped), game
// time (slows and stops with it), or none (the counter does not run by itself).
enum class CountingStep : int32_t { RealTime = 0, TimeScaler = 1, Dynamic = 2 };

// How a counter shows its value: the number and a suffix, or minutes and seconds ("01:15").
enum class TextFormat : int32_t { Simple = 0, MM_SS = 1 };

}  // namespace brawlix
