#include "match/PowerUpItem.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "match/IngameController.h"
#include "match/MissionController.h"
#include "menus/HiddenStuffs.h"
#include "menus/ProgressCircle.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/AdPacing.h"

namespace brawlix {

void PowerUpItem::SetAmount(int32_t value) {
  amount = value;
  if (textAmount) textAmount->SetText(std::to_string(value));
  if (watchAdsIcon) watchAdsIcon->SetActive(value == 0);
}

void PowerUpItem::Set(int32_t value) {
  SetAmount(value);
  if (type != PowerUp::RandomWeapon) return;
  const WeaponInfo* w = ShopGridItemEvent::GetWeaponInfo(PlayerPersistentData::GetUsedItem(LoadingItem::Weapon));
  // Two hands already busy with the equipped weapon: nowhere for a random one to go.
  if (w && w->usingNumber > 1) SingleShow(HiddenIndex::Locker);
}

void PowerUpItem::Active(bool state) {
  if (!state) {
    SingleShow(HiddenIndex::Locker);
    return;
  }
  if (state_ == HiddenIndex::Active || state_ == HiddenIndex::Loading) return;
  SingleShow(HiddenIndex::Active);
}

void PowerUpItem::OnClicked() {
  if (amount <= 0) {
    AskForAd();
    return;
  }
  // A second tap in the same frame, a tap while cooling down or locked: nothing is spent.
  if (state_ != HiddenIndex::Active) return;
  Player* p = Player::instance.Get();
  if (!p || p->isDead) {
    engine::Log::Info("Power-up {} not used: no fighter to use it on", static_cast<int>(type));
    return;
  }
  p->UsePowerUp(type);
  if (auto* missions = MissionController::Instance()) missions->missionChanging.isAlreadyUsedItem = true;
  SingleShow(HiddenIndex::Loading);
  PlayerPersistentData::ChangePowerUpAmount(type, -1);
  SetAmount(std::max(0, amount - 1));
  StartRoutine(Cooldown());
  if (progress) progress->Reset(cooldown);
}

engine::Routine PowerUpItem::Cooldown() {
  co_await engine::Seconds(cooldown);
  // A lock put on meanwhile (a two-handed weapon equipped, the tutorial) stays on.
  if (state_ == HiddenIndex::Loading) SingleShow(HiddenIndex::Active);
}

void PowerUpItem::AskForAd() {
  auto* ads = AdPacing::Instance();
  if (!ads) {
    engine::Log::Info("Failed Popup: no ad service for the {} power-up's ad", PlayerPersistentData::PowerUpKey(type));
    return;
  }
  engine::Ref<PowerUpItem> self(this);
  const PowerUp which = type;
  // One outcome per request, however often the ad service answers; an answer that comes before
  // the start notice leaves the game running.
  auto answered = std::make_shared<bool>(false);
  auto resume = [] {
    if (auto* ingame = IngameController::Instance()) ingame->ResumeGame();
  };
  ads->ShowRewardedAd(
      [self, which, answered, resume] {
        if (*answered) return;
        *answered = true;
        // The stock is the player's whether or not the bar is still there to show it.
        PlayerPersistentData::ChangePowerUpAmount(which, 1);
        if (!self) return;
        self->SetAmount(1);
        resume();
      },
      [answered] {
        if (*answered) return;
        if (auto* ingame = IngameController::Instance()) ingame->PauseGame();
      },
      [answered, resume] {
        if (*answered) return;
        *answered = true;
        resume();
      });
}

void PowerUpItem::SingleShow(HiddenIndex index) {
  state_ = index;
  if (hider) hider->SingleShow(static_cast<int>(index), true);
}

void PowerUpItem::ExtraShow(HiddenIndex index) {
  if (hider) hider->ExtraShow(static_cast<int>(index));
}

void PowerUpItem::ExtraHide(HiddenIndex index) {
  if (hider) hider->SingleHide(static_cast<int>(index));
}

}  // namespace brawlix
