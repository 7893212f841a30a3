#pragma once
#include <cstdint>

namespace brawlix {

// Tutorial progress; the menu loads the tutorial while the state is at most FirstStoryGame.
enum class TutorialState : int32_t { WarmUp = 0, DailyReward = 1, FirstStoryGame = 2, BuyWeapon = 3, Done = 4 };

}  // namespace brawlix
