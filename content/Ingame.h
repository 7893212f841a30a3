#pragma once
// The gameplay scene "Ingame": one story level or the survival mode, chosen by the level
// controller's static chapter, level and mode before the scene loads. The arena and the chapter's
// backdrop, the player and the waves, the caption, the countdown before every wave, the play-time
// counter, the pause screen, and the revive, win and lose screens.
#include <string>

namespace content {

void RegisterIngame();

// Chooses the fight the next "Ingame" load plays. Chapter and level count from 1; a chapter or
// level that does not exist throws std::invalid_argument naming it; a bad level file throws
// content::DataError naming the file and the field.
void ChooseStoryLevel(int chapterNumber, int levelNumber);
void ChooseSurvival();

}  // namespace content
