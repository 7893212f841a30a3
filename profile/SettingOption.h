#pragma once
#include <cstdint>

namespace brawlix {

// Index of a character in the stored settings string.
enum class SettingOption : int32_t { Sound = 0, Music = 1, Vibration = 2, JoystickSide = 3 };

}  // namespace brawlix
