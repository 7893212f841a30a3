#pragma once
// The fight of the "Ingame" scene: one story level or the survival mode, chosen by the level
// controller's static chapter, level and mode before the scene loads. BuildLevelFight makes the
// arena and the chapter's backdrop, the player's fight, the waves, the caption, the countdown
// before every wave and the play-time counter; AttachLevelScreens fills the scene's pause, win,
// lose and revive screens with the level flow's content and binds their events.
#include <memory>
#include <string>

namespace brawlix {
struct Chapter;
class AnimatedButton;
class Player;
class UIScreen;
}  // namespace brawlix

namespace content {

struct RunSettings;

struct IngameScreens {
  brawlix::UIScreen* setting = nullptr;
  brawlix::UIScreen* win = nullptr;
  brawlix::UIScreen* lose = nullptr;
  brawlix::UIScreen* revive = nullptr;
  // The lose screen's home button (shown in survival, hidden in story).
  brawlix::AnimatedButton* loseHome = nullptr;
};

// Hooks and templates the level fight needs (once).
void RegisterIngame();
// Into the scene being built; carried is the player brought from the menu (null builds one).
void BuildLevelFight(brawlix::Player* carried);
void AttachLevelScreens(const IngameScreens& screens);

// Chooses the fight the next "Ingame" load plays. Chapter and level count from 1; a chapter or
// level that does not exist throws std::invalid_argument naming it; a bad level file throws
// content::DataError naming the file and the field.
void ChooseStoryLevel(int chapterNumber, int levelNumber);
// The same for a chapter already read (the level select's); levelIndex counts from 0.
void ChooseStoryLevel(std::shared_ptr<const brawlix::Chapter> chapter, int levelIndex);
// The first unlocked level of the chapter not yet won, else its last unlocked one.
void ChooseNextStoryLevel(int chapterNumber);
void ChooseSurvival();
// The fight the run settings' mode asks for ("story" with its chapter and level, else survival);
// throws as the two above do.
void ChooseRunFight(const RunSettings& run);

}  // namespace content
