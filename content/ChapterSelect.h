#pragma once
// The story screens' content: the chapter cards and the level buttons with their templates, the
// dimming mask of the chapter zoom, the mission pop-up's level name and play button, the
// confirmation pop-up, the settings panel and the rating prompt.
namespace engine {
class Transform;
}

namespace brawlix {
class UIScreen;
class MenuRefs;
}  // namespace brawlix

namespace content {

struct StoryScreens {
  brawlix::UIScreen* chapter = nullptr;
  brawlix::UIScreen* level = nullptr;
  brawlix::UIScreen* mission = nullptr;
  brawlix::UIScreen* confirm = nullptr;
};

// The chapter files' reader for the chapter grid (once).
void InstallChapterReader();
// Fills the screens; the grids join the screen manager's list so they are built at scene start.
void BuildStoryScreens(engine::Transform* canvas, const StoryScreens& screens, brawlix::MenuRefs* refs);
// The settings panel inside the carried settings pop-up, applied at once.
void BuildSettingsPanel(brawlix::UIScreen* setting);
// The same switches on the fight's pause screen, above its buttons; taps take effect at once.
void BuildPauseSettings(brawlix::UIScreen* pause);
// The rating prompt under the carried canvas, with its controller and configuration.
brawlix::UIScreen* BuildRateUs(engine::Transform* canvas);

}  // namespace content
