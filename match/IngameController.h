#pragma once
// The fight as a whole: releases and stops the fighters, pauses and resumes for the settings
// screen, revives the player once for a rewarded ad, leaves for the menu, offers interstitials and
// the rating request at the end screens, and puts the joystick on the side the player chose.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunEnd.h"
#include "fighters/EnemyTypes.h"
#include "foundation/Singleton.h"
#include "profile/HorizontalDirection.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace brawlix {

class Counting;
class Player;
class PowerUpEvent;

class IngameController : public Singleton<IngameController> {
 public:
  // Set when the win screen has just shown an interstitial: the waiting offers then skip theirs.
  static inline bool isCancelRatePopUp = false;
  static constexpr int32_t JOYSTICK_X = 400;
  static constexpr int32_t JOYSTICK_Y = 300;
  // The rating controller's "consider asking now" (the play is already counted); set by the game.
  static inline SuggestedFunction rateUsCheck;
  static inline const engine::ResetAtRunEnd resetRating{[] {
    isCancelRatePopUp = false;
    rateUsCheck = nullptr;
  }};

  engine::Ref<PowerUpEvent> powerUpProp;
  engine::Ref<PowerUpEvent> powerUpEvent;
  engine::Ref<engine::RectTransform> joystickArea;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<Counting> reviveCount;
  engine::Vec2 joystickPos{0, static_cast<float>(JOYSTICK_Y)};

  static void StartGame();
  static void EndGame();
  void PauseGame();
  void ResumeGame();
  bool IsPaused() const { return paused_; }
  void SettingClick();
  void SettingExit();
  // The revive screen opened: its countdown runs the offer.
  void OnReviveOffer();
  // The player turned the offer down, or it ran out: the lose screen.
  void GiveUpRevive();
  void RespawnClick();
  // The rewarded ad of the revive paid out.
  void OnReviveRewarded();
  bool IsReviveOffered() const { return reviveOffered_; }
  // Revives the player took in this fight (the offer comes once, so 0 or 1).
  int32_t RevivesUsed() const { return revivesUsed_; }
  void Home();
  void CheckInterAdsAndRateUs();
  static bool CheckInterAdsWithReturn();
  void ShowRateUsAfter(float second);
  void PlayEndgameSound();
  void JoystickSide(HorizontalDirection side);

  // An interstitial through the ad facade; true when one was shown.
  static bool ShowInterstitial(SuggestedFunction onClose);

 protected:
  void Start() override;

 private:
  engine::Routine HomeRoutine();
  engine::Routine DelayedInterstitial();
  engine::Routine RateUsAfter(float second);

  bool paused_ = false;
  bool reviveOffered_ = false;
  int32_t revivesUsed_ = 0;
  bool leaving_ = false;
  bool rateUsAsked_ = false;
};

}  // namespace brawlix
