#pragma once
// The daily reward screen: the seven-day calendar with the day due highlighted, Claim and Claim
// x2 (for a rewarded ad), and the panel collapsing to a compact strip of days once claimed. It
// opens by itself at the menu start when a day is due and the tutorial allows it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "menus/DailyClaim.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace brawlix {

class AnimatedButton;
class HiddenStuffs;
class UIScreen;

class DailyReward : public engine::Component {
 public:
  std::array<engine::Ref<HiddenStuffs>, 7> dailySlot;
  engine::Ref<AnimatedButton> claimBtn;
  engine::Ref<AnimatedButton> claimx2Btn;
  engine::Ref<engine::RectTransform> gridContent;
  engine::Ref<engine::RectTransform> pane;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<engine::GameObject> noti;
  engine::Ref<UIScreen> screen;
  // Index of the day to be claimed (RewardDay - 1).
  int rewardIndex = 0;
  // Height of the collapsed panel.
  float value = 300;
  engine::Ease collapseEase = engine::Ease::OutCubic;

  // Lays the calendar out for rewardingDay; when something is due, opens the screen unless
  // lockDaily (which it then clears) or the tutorial is not that far yet.
  void ShowDaily(int rewardingDay, bool hasClaim, bool& lockDaily);
  void Claim();
  void ClaimX2();
  void Show(int index, DailyClaim dailyClaim);
  void Collapse(float dur);
  // Keeps rect's height while pinning both its vertical anchors at `value` of parent.
  static void AnchorToTop(float value, engine::RectTransform* rect, engine::RectTransform* parent);
  bool IsCollapsed() const { return collapsed_; }
  // Lays the calendar out for the day now, as the menu start does (a day may have begun while the
  // menu stayed open); the screen calls it whenever it opens.
  void Relayout();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The slots, the buttons and the panel for that day; collapsed when nothing is due.
  void Layout(int rewardingDay, bool hasClaim);
  // After a claim that went through: the slot, the collapse.
  void Claimed();
  bool collapsed_ = false;
  float expandedHeight_ = 0;
  engine::Vec2 claimAt_{};
};

}  // namespace brawlix
