#pragma once
// The win screen's upper part: the mission ticks pop one by one, the victory animation of the
// star count plays and the gold pane scales in; a rewarded ad pays the gold once more. The level
// controller has paid the win's gold before this screen opens, so nothing here can lose or
// double it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Easing.h"
#include "engine/core/Object.h"
#include "fighters/EnemyTypes.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class WinGameInfoLoad : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> textMissions;
  std::vector<engine::Ref<engine::GameObject>> starList;
  std::vector<engine::Ref<engine::GameObject>> missionList;
  // Authored pop: 0.35 s up to 1.35 with a back ease, half that to settle; the first after 0.3 s.
  float popDuration = 0.35f;
  float popScale1 = 1.35f;
  float popScale2 = 1;
  float popOffset = 0.3f;
  engine::Ease ease1 = engine::Ease::OutBack;
  engine::Ease ease2 = engine::Ease::OutQuad;
  engine::Ref<engine::RectTransform> rewardPane;
  engine::Ref<engine::Text> textReward;
  engine::Ref<engine::Text> textAdsReward;
  // Shown when the win could not be stored (a full disk), so nobody counts on gold that is not there.
  engine::Ref<engine::Text> textNotSaved;
  engine::Ref<AnimatedButton> nextLevelButton;
  engine::Ref<AnimatedButton> adsRewardButton;
  // Shown with the last tick; its drawing reads VictoryAnimation().
  engine::Ref<engine::GameObject> victorySpine;
  engine::Ref<engine::GameObject> btnArea;
  float scale = 1;
  float scale2 = 1;
  int32_t rewardedGold = 0;

  // nextLevelAction may be empty: the next-level button then hides.
  void Load(int32_t completedMissions, int32_t rewardedGold, SuggestedFunction nextLevelAction);
  void AdsBonusReward();
  void ShowNotSaved(bool notSaved);

  int32_t ShownStar() const { return completed_; }
  int32_t ShownGold() const { return rewardedGold; }
  // "win 2 star" once the last tick has popped, empty before.
  const std::string& VictoryAnimation() const { return victoryAnimation_; }
  bool BonusTaken() const { return bonusTaken_; }

 private:
  void OnLastTick();

  int32_t completed_ = 0;
  std::string victoryAnimation_;
  bool bonusTaken_ = false;
};

}  // namespace brawlix
