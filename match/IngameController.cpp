/*
 * Steers a fight by calling the singletons that own its parts: enemies, camera, time, level,
 * player, ads and screens. They are looked up when needed and tested for null, so the methods also
 * run in scenes that hold only some of them. A revive goes from OnReviveOffer through RespawnClick
 * to OnReviveRewarded, or ends in GiveUpRevive; reviveOffered_ lets whichever comes first settle
 * it. The delayed steps are routines that wait in real seconds, so stopped game time does not hold
 * them up.
 */
#include "match/IngameController.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "fighters/WallController.h"
#include "foundation/AudioController.h"
#include "match/BackgroundManager.h"
#include "match/CameraFollow.h"
#include "match/Counting.h"
#include "match/HealthBarController.h"
#include "match/LevelController.h"
#include "match/PowerUpEvent.h"
#include "match/SlowmotionController.h"
#include "match/TrainingBoostController.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/Traveler.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "services/AdPacing.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {
UIScreen* Screen(IngameScreenName name) {
  auto* m = UIScreenManager::Instance();
  return m ? m->GetScreen(name) : nullptr;
}
void ScreenOn(IngameScreenName name) {
  if (auto* e = UIScreenEvent::Instance()) e->ScreenOn(Screen(name));
}
void ScreenOff(IngameScreenName name) {
  if (auto* e = UIScreenEvent::Instance()) e->SceneOff(Screen(name));
}
}  // namespace

// The stick goes where the player's setting puts it (the counter side would swap it).
void IngameController::Start() { JoystickSide(PlayerPersistentData::GetJoystickCounterside(true)); }

// LevelController calls this at the start of every wave, not just the first, so whatever is
// started here must bear repeating.
void IngameController::StartGame() {
  if (auto* enemies = EnemyManager::Instance()) enemies->OnGameStart();
  if (auto* camera = CameraFollow::Instance()) camera->allowFollow = true;
  if (Player* p = Player::instance.Get()) p->OnGameStart();
}

void IngameController::EndGame() {
  if (auto* camera = CameraFollow::Instance()) camera->allowFollow = false;
  if (auto* slow = SlowmotionController::Instance()) slow->UnstopTime();
  if (auto* enemies = EnemyManager::Instance()) enemies->OnGameEnd();
}

// The wave countdown is paused through LevelController and the player is told separately, in
// addition to stopping time. paused_ is a flag and not a count: one ResumeGame clears it after any
// number of pauses.
void IngameController::PauseGame() {
  paused_ = true;
  if (auto* slow = SlowmotionController::Instance()) slow->StopTime();
  if (auto* level = LevelController::Instance()) level->OnTimeStopOrResume(true);
  if (Player* p = Player::instance.Get()) p->OnTimePause();
}

void IngameController::ResumeGame() {
  paused_ = false;
  if (auto* slow = SlowmotionController::Instance()) slow->UnstopTime();
  if (auto* level = LevelController::Instance()) level->OnTimeStopOrResume(false);
  if (Player* p = Player::instance.Get()) p->OnTimeResume();
}

void IngameController::SettingClick() { PauseGame(); }

void IngameController::SettingExit() { ResumeGame(); }

void IngameController::OnReviveOffer() {
  // Set before the countdown is cast, because GiveUpRevive ignores a countdown that ends while no
  // offer stands.
  reviveOffered_ = true;
  if (reviveCount) {
    // A weak handle: the countdown's callback may come after this controller is gone.
    engine::Ref<IngameController> self(this);
    reviveCount->Cast([self] {
      if (self) self->GiveUpRevive();
    });
  }
}

// Reached by a refusal and by the countdown's end alike. The flag lets the first one through and
// turns away a countdown that ends after the reward was taken.
void IngameController::GiveUpRevive() {
  if (!reviveOffered_) return;
  reviveOffered_ = false;
  ScreenOff(IngameScreenName::Revive);
  ScreenOn(IngameScreenName::EndgameLose);
}

// The offer stays open while the ad runs; only the reward or GiveUpRevive closes it, so a failed
// ad leaves the player able to try again.
void IngameController::RespawnClick() {
  if (!reviveOffered_) return;
  auto* ads = AdPacing::Instance();
  if (!ads) {
    engine::Log::Warning("Something wrong! No ad service for the revive");
    return;
  }
  engine::Ref<IngameController> self(this);
  // The countdown stops as the ad starts (before it can close); a failed ad gives the offer back.
  ads->ShowRewardedAd(
      [self] {
        if (self)
          self->OnReviveRewarded();
        else
          engine::Log::Info("Revive reward after the fight was left: nobody to revive");
      },
      [self] {
        if (self && self->reviveCount) self->reviveCount->Pause();
      },
      [self] {
        if (self && self->reviveCount) self->reviveCount->Resume();
      });
}

void IngameController::OnReviveRewarded() {
  // A reward that arrives after the offer ran out (or a second one for the same ad) revives nobody.
  if (!reviveOffered_) {
    engine::Log::Info("Revive reward after the offer ended: ignored");
    return;
  }
  reviveOffered_ = false;
  ++revivesUsed_;
  if (reviveCount) reviveCount->gameObject()->SetActive(false);
  ScreenOff(IngameScreenName::Revive);
  // A fresh fighter of the equipped skin above the arena's centre, shielded, at full health.
  if (Traveler* carrier = Traveler::Instance())
    carrier->Resurrect();
  else if (Player* p = Player::instance.Get())
    p->Resurrect({0, 4});
  auto* level = LevelController::Instance();
  if (level) level->PlayTimeResume();
  if (auto* e = UIScreenEvent::Instance()) e->MenuOn(nullptr);
  if (auto* walls = WallController::Instance()) walls->ActiveAll();
  if (auto* enemies = EnemyManager::Instance()) enemies->OnGameStart();
  if (powerUpProp) powerUpProp->LoadItems();
  if (LevelController::currentMode == GameMode::Story)
    if (auto* boost = TrainingBoostController::Instance()) {
      // Recast, which also runs when a fight is won or lost, comes before the Precast and Cast of
      // a fight's start, so the boosts are set up afresh for the new fighter.
      boost->Recast(GameMode::Story);
      boost->Precast(GameMode::Story);
      boost->Cast(GameMode::Story);
    }
  // Last, because it can show a held-back win at once. That win pauses the play clock and recasts
  // the boosts; called earlier, PlayTimeResume and the Cast above would undo both.
  if (level) level->OnPlayerRevived();
}

void IngameController::Home() {
  if (leaving_) return;
  // Nothing resets this, so a second tap during the wait cannot start the routine again.
  leaving_ = true;
  StartRoutine(HomeRoutine());
}

engine::Routine IngameController::HomeRoutine() {
  if (Player* p = Player::instance.Get()) p->gameObject()->SetActive(false);
  if (auto* enemies = EnemyManager::Instance()) enemies->ClearAll();
  if (auto* bars = HealthBarController::Instance()) bars->HideAll();
  if (auto* e = UIScreenEvent::Instance()) e->MenuOff();
  if (auto* backdrops = BackgroundManager::Instance())
    if (auto* level = LevelController::Instance()) backdrops->transform()->SetParent(level->transform());
  if (auto* camera = CameraFollow::Instance()) camera->ResetCamera();
  // Real time: Home is offered from the pause, where a game-time wait would never end.
  co_await engine::RealSeconds(0.32);
  if (auto* flow = AsyncLoad::Instance())
    flow->LoadMenu();
  else
    engine::Log::Warning("Something wrong! No scene flow to go back to the menu");
}

void IngameController::CheckInterAdsAndRateUs() { StartRoutine(DelayedInterstitial()); }

engine::Routine IngameController::DelayedInterstitial() {
  // Cleared here and read after the wait: an interstitial shown from a button in those two seconds
  // sets it and so cancels this offer.
  isCancelRatePopUp = false;
  co_await engine::RealSeconds(2);
  if (!isCancelRatePopUp) {
    try {
      CheckInterAdsWithReturn();
    } catch (const std::exception& e) {
      engine::Log::Info("Interstitial offer failed: {}", e.what());
    }
  }
}

// A tutorial state below 2 blocks the offer, and the event is logged only for an interstitial that
// was really shown.
bool IngameController::CheckInterAdsWithReturn() {
  if (static_cast<int>(PlayerPersistentData::TutorialState()) < 2) return false;
  if (!ShowInterstitial(nullptr)) return false;
  PublisherBridge::LogEvent("watch_inter_ads");
  return true;
}

bool IngameController::ShowInterstitial(SuggestedFunction onClose) {
  auto* ads = AdPacing::Instance();
  // Without an ad service the answer is false and onClose is dropped uncalled.
  return ads && ads->ShowInterstitialAd(std::move(onClose));
}

void IngameController::ShowRateUsAfter(float second) {
  // One request per fight, whichever end screens ask.
  if (rateUsAsked_) return;
  rateUsAsked_ = true;
  StartRoutine(RateUsAfter(second));
}

engine::Routine IngameController::RateUsAfter(float second) {
  co_await engine::RealSeconds(second);
  try {
    // Tested after the wait, as the hook may be unset or may have been cleared at the run's end
    // meanwhile.
    if (rateUsCheck) rateUsCheck();
  } catch (const std::exception& e) {
    engine::Log::Info("Rating request failed: {}", e.what());
  }
}

void IngameController::PlayEndgameSound() {
  if (auto* audio = AudioController::Instance()) audio->Endgame();
}

void IngameController::JoystickSide(HorizontalDirection side) {
  const int s = static_cast<int>(side);
  // A side of value 1 gives anchor 1 and x -400; a side of value -1 gives anchor 0 and x 400.
  // Either way the stick sits 400 units inward from its edge.
  const float a = static_cast<float>((s + 1) / 2);
  if (joystickArea) {
    joystickArea->SetAnchors({a, 0}, {a, 0});
    joystickPos.x = -static_cast<float>(s * JOYSTICK_X);
    joystickArea->SetAnchoredPosition(joystickPos);
  }
  auto* bar = powerUpProp ? powerUpProp->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (bar) {
    // The power-up bar spans 28 % of the width: the left end for Right, otherwise the right end,
    // from 0.72 to 1.
    if (side == HorizontalDirection::Right)
      bar->SetAnchors({0, 0}, {0.28f, 0});
    else
      bar->SetAnchors({0.72f, 0}, {1, 0});
    bar->SetAnchoredPosition({0, 0});
  }
}

}  // namespace brawlix
