/*
 * Lays out the reward calendar, opens its screen when a day is due, and plays the result of a
 * claim. ShowDaily and Relayout both go through Layout, which sets the rewardIndex that Claimed
 * later marks. Claim and ClaimX2 leave the decision to DailyCalendar and change the slots only
 * when it accepts. The collapsed_ flag tells Layout when the pane needs its full height back.
 */
#include "menus/DailyReward.h"

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "menus/AnimatedButton.h"
#include "menus/HiddenStuffs.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "profile/DailyCalendar.h"
#include "profile/DailyTimers.h"
#include "profile/PlayerPersistentData.h"
#include "profile/TutorialState.h"
#include "services/AdPacing.h"
#include "services/PublisherBridge.h"

namespace brawlix {

void DailyReward::Show(int index, DailyClaim dailyClaim) {
  // Layout lets through a day one past the calendar, whose index has no slot, so an index out of
  // range is ignored.
  if (index < 0 || index >= static_cast<int>(dailySlot.size())) return;
  if (HiddenStuffs* slot = dailySlot[static_cast<size_t>(index)].Get())
    slot->SingleShow(static_cast<int>(dailyClaim), true);
}

void DailyReward::Awake() {
  // Layout returns the pane to this height after a collapse, and the claim button to the position
  // read below after the last day has moved it.
  if (pane) expandedHeight_ = pane->sizeDelta().y;
  if (claimBtn)
    if (auto* rt = engine::RectTransform::Of(claimBtn->gameObject())) claimAt_ = rt->anchoredPosition();
  if (screen) screen->openedEvent += engine::Delegate<void()>(this, &DailyReward::Relayout);
}

void DailyReward::OnDestroy() {
  // Removes the same delegate that Awake added, so the screen does not call into a destroyed
  // component.
  if (screen) screen->openedEvent -= engine::Delegate<void()>(this, &DailyReward::Relayout);
}

void DailyReward::Relayout() { Layout(PlayerPersistentData::RewardDay(), DailyTimers::RewardDue()); }

void DailyReward::Layout(int rewardingDay, bool hasClaim) {
  // A day outside the calendar reads as a fresh one: nothing indexes past the seven slots.
  if (rewardingDay < 1 || rewardingDay > DailyTimers::kCalendarDays + 1) rewardingDay = 1;
  rewardIndex = rewardingDay - 1;
  // Day 3 gives rewardIndex 2: slots 0 and 1 show as claimed and the rest as unclaimed, until slot
  // 2 is switched to claiming below if its reward is due.
  for (int i = 0; i < static_cast<int>(dailySlot.size()); ++i)
    Show(i, i < rewardIndex ? DailyClaim::Claimed : DailyClaim::Unclaim);
  if (!hasClaim) {
    Collapse(0);
    return;
  }
  Show(rewardIndex, DailyClaim::Claiming);
  if (collapsed_) {
    // Due again with the menu still open: the panel comes back with its buttons.
    collapsed_ = false;
    if (pane) {
      // A collapse still running would go on shrinking the pane after its height is restored.
      engine::Tweens::Kill(pane.Get(), false);
      pane->SetSizeDelta({pane->sizeDelta().x, expandedHeight_});
    }
    if (noti) noti->SetActive(true);
  }
  if (claimBtn) claimBtn->gameObject()->SetActive(true);
  // The last day offers no doubled claim, so the single button left moves to x 0.
  if (claimx2Btn) claimx2Btn->gameObject()->SetActive(rewardingDay != DailyTimers::kCalendarDays);
  if (claimBtn)
    if (auto* rt = engine::RectTransform::Of(claimBtn->gameObject()))
      rt->SetAnchoredPosition(rewardingDay == DailyTimers::kCalendarDays ? engine::Vec2{0, claimAt_.y} : claimAt_);
}

void DailyReward::ShowDaily(int rewardingDay, bool hasClaim, bool& lockDaily) {
  Layout(rewardingDay, hasClaim);
  if (!hasClaim) return;
  if (lockDaily) {
    lockDaily = false;
    return;
  }
  const TutorialState state = PlayerPersistentData::TutorialState();
  if (state != TutorialState::Done && state != TutorialState::DailyReward) return;
  // The screen stack takes its first screen once every menu object has started; the wait runs on
  // the screen stack's object, since this screen is still switched off.
  UIScreenEvent* events = UIScreenEvent::Instance();
  if (!events) return;
  // The Ref is passed as a parameter because a coroutine keeps its parameters in its own frame,
  // while captures would die with this temporary lambda. It is tested again after the wait, as the
  // menu may be gone by then.
  events->StartRoutine([](engine::Ref<DailyReward> self) -> engine::Routine {
    co_await engine::NextFrame();
    if (self && self->screen)
      if (auto* e = UIScreenEvent::Instance()) e->OnOpenClick(self->screen.Get());
  }(engine::Ref<DailyReward>(this)));
}

void DailyReward::Claim() {
  // False means nothing was claimed, and the calendar then stays as it is.
  if (DailyCalendar::Claim(1)) Claimed();
}

void DailyReward::ClaimX2() {
  // Checked before the ad so the player does not watch one for nothing; the claim in the callback
  // decides again, since the state may change meanwhile.
  if (!DailyTimers::RewardDue()) return;
  auto* ads = AdPacing::Instance();
  if (!ads) return;
  engine::Ref<DailyReward> self(this);
  auto answered = std::make_shared<bool>(false);
  ads->ShowRewardedAd([self, answered] {
    // One payment per ad; a claim made meanwhile (or a second answer) finds nothing due.
    if (*answered) return;
    *answered = true;
    if (!DailyCalendar::Claim(2)) return;
    PublisherBridge::LogEvent("watch_get_bonus_daily");
    // The reward is already claimed by now, so a screen destroyed during the ad costs only the
    // visual change.
    if (self) self->Claimed();
  });
}

void DailyReward::Claimed() {
  Show(rewardIndex, DailyClaim::Claimed);
  Collapse(0.2f);
}

void DailyReward::AnchorToTop(float value, engine::RectTransform* rect, engine::RectTransform* parent) {
  if (!rect || !parent) return;
  // Read before the anchors move, because the height depends on their span. With a parent 1000
  // high, anchors 0 to 1 and a size delta of -200, the height is 800; once both anchors meet, the
  // size delta must be 800 to keep it.
  const float height = rect->rect().height;
  rect->SetAnchors({rect->anchorMin().x, value}, {rect->anchorMax().x, value});
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  engine::Vec3 at = rect->transform()->localPosition();
  rect->transform()->SetLocalPosition({at.x, at.y, 0});
}

void DailyReward::Collapse(float dur) {
  collapsed_ = true;
  if (claimBtn) claimBtn->gameObject()->SetActive(false);
  if (claimx2Btn) claimx2Btn->gameObject()->SetActive(false);
  AnchorToTop(0.78f, pane.Get(), canvas.Get());
  AnchorToTop(1.0f, gridContent.Get(), pane.Get());
  if (noti) noti->SetActive(false);
  engine::RectTransform* p = pane.Get();
  if (!p) return;
  // Taken after AnchorToTop, when the anchors coincide and the size delta is the real height, so
  // the target is simply value, 300 by default.
  const engine::Vec2 to{p->sizeDelta().x, value};
  // Layout passes 0 to snap shut with no animation, while a fresh claim passes 0.2 and sees the
  // pane shrink.
  if (dur <= 0) {
    engine::Tweens::Kill(p, false);
    p->SetSizeDelta(to);
    return;
  }
  engine::UiTween::SizeDelta(p, to, dur).SetEase(collapseEase).SetUpdate(true);
}

}  // namespace brawlix
