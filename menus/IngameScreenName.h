#pragma once
#include <cstdint>

namespace brawlix {

// Index into the gameplay scene's screen list.
enum class IngameScreenName : int32_t { Setting = 0, EndgameWin = 1, EndgameLose = 2, Revive = 3 };

}  // namespace brawlix
