#pragma once
#include <cstdint>

namespace brawlix {

// Sound of a handled tap. The value indexes the audio controller's click clips; None lies past
// their end, so it stays silent.
enum class ClickSoundType : int32_t {
  Default = 0,
  Back = 1,
  Scroll = 2,
  None = 3,
};

}  // namespace brawlix
