/*
 * Runs the win screen as a chain of tweens. Load resets the ticks, stars and gold pane and queues
 * a delayed pop per completed mission; the last pop's completion calls OnLastTick, which names the
 * victory animation and brings in the pane. AdsBonusReward stands apart: it pays inside the ad's
 * callback, which may arrive after this component is gone, so the callbacks hold a Ref and test it
 * before use.
 */
#include "match/WinGameInfoLoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/MissionController.h"
#include "menus/AnimatedButton.h"
#include "profile/PlayerPersistentData.h"
#include "services/AdPacing.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {

// Brings x and y to the same value and z to 1. The transform is held by a Ref that both callbacks
// test, so a step after its destruction touches nothing. t itself must not be null.
engine::TweenHandle ScaleTo(engine::Transform* t, float to, float duration, engine::Ease ease) {
  engine::Ref<engine::Transform> ref(t);
  return engine::Tweens::To(
             t,
             [ref] {
               return ref ? ref->localScale() : engine::Vec3{1, 1, 1};
             },
             [ref](engine::Vec3 v) {
               if (ref) ref->SetLocalScale(v);
             },
             engine::Vec3{to, to, 1}, duration)
      .SetEase(ease)
      .SetUpdate(true)
      .SetLink(t->LifeToken());
}

}  // namespace

void WinGameInfoLoad::Load(int32_t completedMissions, int32_t gold, SuggestedFunction nextLevelAction) {
  rewardedGold = gold;
  completed_ = completedMissions;
  victoryAnimation_.clear();
  if (textReward) textReward->SetText(fmt::format("+{}", gold));
  if (textAdsReward) textAdsReward->SetText(fmt::format("+{}", gold));
  if (nextLevelButton) {
    if (nextLevelAction) {
      // A fresh event drops the callbacks of an earlier Load, so one tap runs one action.
      nextLevelButton->clickEvent = engine::Event<>();
      nextLevelButton->clickEvent += std::move(nextLevelAction);
      nextLevelButton->gameObject()->SetActive(true);
    } else {
      nextLevelButton->gameObject()->SetActive(false);
    }
  }
  if (auto* missions = MissionController::Instance()) missions->SetMissionTexts(textMissions);
  for (auto& tick : missionList)
    if (tick) tick->SetActive(false);
  for (auto& star : starList)
    if (star) star->SetActive(false);
  if (victorySpine) victorySpine->SetActive(false);
  if (rewardPane) rewardPane->SetLocalScale({0, 0, 1});
  // Missions beyond the tick list are cut off, so 5 missions with 3 ticks pop 3; zero or less goes
  // straight to the victory step.
  const int32_t count = std::min<int32_t>(completedMissions, static_cast<int32_t>(missionList.size()));
  if (count <= 0) {
    OnLastTick();
    return;
  }
  for (int32_t j = 0; j < count; ++j) {
    engine::GameObject* tick = missionList[static_cast<size_t>(j)].Get();
    if (!tick) continue;
    engine::Ref<engine::GameObject> tickRef(tick);
    engine::Ref<WinGameInfoLoad> self(this);
    const bool last = j == count - 1;
    tick->transform()->SetLocalScale({1, 1, 1});
    // With the default values tick 0 starts at 0.3 s, tick 1 at 0.65 s and tick 2 at 1.0 s, each
    // as the one before reaches its peak.
    ScaleTo(tick->transform(), popScale1, popDuration, ease1)
        .SetDelay(popDuration * static_cast<float>(j) + popOffset)
        .OnStart([tickRef] {
          if (tickRef) tickRef->SetActive(true);
        })
        .OnComplete([self, tickRef, last] {
          if (!self || !tickRef) return;
          // The settle takes 0.175 s by default, and the victory step starts alongside it, not
          // after it.
          ScaleTo(tickRef->transform(), 1, self->popDuration * 0.5f, self->ease2);
          if (last) self->OnLastTick();
        });
  }
}

void WinGameInfoLoad::ShowNotSaved(bool notSaved) {
  if (!textNotSaved) return;
  textNotSaved->gameObject()->SetActive(notSaved);
  if (notSaved) textNotSaved->SetText("Your progress could not be saved: the device may be full");
}

void WinGameInfoLoad::OnLastTick() {
  victoryAnimation_ = "win " + std::to_string(completed_) + " star";
  engine::Log::Info("Victory animation: {}", victoryAnimation_);
  if (victorySpine) victorySpine->SetActive(true);
  if (rewardPane) ScaleTo(rewardPane->transform(), 1, popDuration, ease1);
}

void WinGameInfoLoad::AdsBonusReward() {
  if (bonusTaken_) return;
  auto* ads = AdPacing::Instance();
  if (!ads) {
    engine::Log::Info("Failed Popup: no ad service for the win screen's bonus ad");
    return;
  }
  engine::Ref<WinGameInfoLoad> self(this);
  // Copied now, because the payment is still made when the screen is destroyed before the ad
  // reports.
  const int32_t gold = rewardedGold;
  auto answered = std::make_shared<bool>(false);
  ads->ShowRewardedAd([self, gold, answered] {
    // One payment per ad, however often the service reports it, and one bonus per win.
    if (*answered) return;
    *answered = true;
    // Catches a second ad started before the first one paid; the answered flag covers just the
    // repeats of one ad.
    if (self && self->bonusTaken_) return;
    PublisherBridge::LogEvent("watch_get_bonus_coin");
    PlayerPersistentData::Earn(Currency::Gold, gold);
    if (!self) return;
    self->bonusTaken_ = true;
    if (self->adsRewardButton) self->adsRewardButton->Blur(false);
    if (self->textReward) {
      // Win plus bonus: a win of 50 now reads +100, though this callback earned just the second
      // 50.
      self->textReward->SetText(fmt::format("+{}", 2 * gold));
      if (engine::Transform* pane = self->textReward->transform()->parent()) {
        engine::Ref<WinGameInfoLoad> owner = self;
        ScaleTo(pane, 1.2f, 0.3f, self->ease1).OnComplete([owner] {
          if (owner && owner->textReward && owner->textReward->transform()->parent())
            ScaleTo(owner->textReward->transform()->parent(), 1, 0.2f, owner->ease2);
        });
      }
    }
  });
}

}  // namespace brawlix
