#pragma once
#include <cstdint>

namespace brawlix {

// The sorting layers the tutorial moves the game's canvases between.
enum class CanvasLayer : int32_t { Default = 0, LowUI = 1, UI = 2, BeyondUI = 3 };

}  // namespace brawlix
