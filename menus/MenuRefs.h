#pragma once
// Menu controls handed out to the tutorial and to the arrival tasks of the scene flow. Lives in
// the menu scene only: the accessors answer nothing in a fight.
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class MenuRefs : public Singleton<MenuRefs> {
 public:
  engine::Ref<engine::Canvas> menuCanvas;
  engine::Ref<AnimatedButton> storyModeButton;
  engine::Ref<AnimatedButton> claimDailyButton;
  engine::Ref<AnimatedButton> startStoryBtn;
  engine::Ref<engine::RectTransform> day1RewardItem;
  engine::Ref<engine::RectTransform> dailyRewardGrid;
  engine::Ref<engine::GameObject> spinNotice;

  static AnimatedButton* StoryModeBtn() {
    MenuRefs* r = Instance();
    return r ? r->storyModeButton.Get() : nullptr;
  }
  static AnimatedButton* ClaimDailyBtn() {
    MenuRefs* r = Instance();
    return r ? r->claimDailyButton.Get() : nullptr;
  }
};

}  // namespace brawlix
