#pragma once
// The win screen's content: the missions with their popping ticks, the victory stars, the gold
// pane with its ad bonus, and the card draw with its countdown and continue buttons.
#include <string>

namespace engine {
class RectTransform;
}
namespace brawlix {
class CardOpenEvent;
class Counting;
class WinGameInfoLoad;
}  // namespace brawlix

namespace content {

// Authored prize weights by prize number (50/100/150 gold, 2/4 diamonds, 1/2 heals, shields,
// random weapons, power buffs, then a Common, Rare and Epic skin or weapon); each sums to 100.
// A repeated win leans to small gold and rarely gives an item.
inline constexpr int kCardOdds[16] = {14, 11, 8, 7, 4, 8, 4, 8, 4, 7, 3, 7, 3, 6, 4, 2};
inline constexpr int kCardOddsReduced[16] = {22, 14, 8, 5, 2, 9, 3, 9, 3, 7, 2, 7, 2, 4, 2, 1};
// Seconds before a card is picked for the player.
inline constexpr int kCardSeconds = 5;

struct WinScreenParts {
  brawlix::WinGameInfoLoad* wingame = nullptr;
  brawlix::CardOpenEvent* cards = nullptr;
  brawlix::Counting* countdown = nullptr;
};

// Fills the win screen's panel (1500 x 800 on the reference canvas, its bottom 230 left to the
// screen's buttons). The caller gives the next-level button and the buttons shown after the draw.
WinScreenParts BuildWinScreen(engine::RectTransform* card);

// The victory and the card drawn, as fields for the run summary (leading comma); read them while
// the win screen lives.
std::string WinDrawFields();
// The profile after the fight, as fields for the run summary (leading comma): gold, diamonds, the
// stars of that level (both counted from 0) and the power-up stocks.
std::string ProfileSummaryFields(int chapterId, int levelId);

}  // namespace content
