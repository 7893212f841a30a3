#pragma once
// The player's profile: currencies, owned and equipped items, unlocks, stars, stocks, timer stamps,
// settings and tutorial progress. It keeps nothing in memory: every read goes to the key-value
// store and every change is written at once, so the store is the saved game. All operations are
// static, so any code can reach the profile whether or not the service object is in the scene.
//
// Stored strings are read defensively: a short, long or damaged value reads as the default at the
// bad positions (logged once per damaged value) and is never read or written past its end.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "foundation/PowerUp.h"
#include "foundation/Singleton.h"
#include "profile/Background.h"
#include "profile/Currency.h"
#include "profile/DailyChecker.h"
#include "profile/HorizontalDirection.h"
#include "profile/LoadingItem.h"
#include "profile/PrizeType.h"
#include "profile/SettingOption.h"
#include "profile/TutorialState.h"

namespace engine {
class Text;
}

namespace brawlix {

class PlayerPersistentData : public Singleton<PlayerPersistentData> {
 public:
  // Listeners of each power-up's stock, indexed by PowerUp; called with the new stock. They live
  // with the service object, so a scene change drops the listeners of the scene's screens.
  std::array<engine::Event<int>, 4> powerUpAmountChanged;
  // Called after a weapon or skin became owned outside the wheel, so the wheel can swap it out of
  // its slots (the wheel adds itself; with no wheel nothing happens).
  engine::Event<> itemOwnedOutsideWheel;

  // The scene's service object, made on first use while a game runs; null outside a running game.
  static PlayerPersistentData* Service();

  // --- currencies (clamped to 0 .. the largest int) ---
  static int Gold();
  // Also plays the currency sound and counts the shown balance to the new value.
  static void SetGold(int value);
  static int Diamond();
  static void SetDiamond(int value);
  // The balance of Gold or Diamond (Money has none: 0).
  static int GetCurrency(Currency currency);
  static void SetCurrency(Currency currency, int value);
  // Adds to a balance, saturating at the largest int; a negative amount takes away down to 0.
  static void Earn(Currency currency, int amount);
  // Pays a price: false, and nothing changes, when the balance is short or the price negative.
  static bool Spend(Currency currency, int price);

  // --- plain properties ---
  static brawlix::TutorialState TutorialState();
  static void SetTutorialState(brawlix::TutorialState value);
  static int BestWave();
  static void SetBestWave(int value);
  static int DailySpinTime();
  static void SetDailySpinTime(int value);
  // 1-based day of the reward calendar to be paid next; 8 once the calendar is complete.
  static int RewardDay();
  static void SetRewardDay(int value);
  // Blood colour choice (key "BloodColorIndex").
  static int Blood();
  static void SetBlood(int value);
  static brawlix::Background background();
  static void SetBackground(brawlix::Background value);
  static int TrainingBoostTime();
  static void SetTrainingBoostTime(int value);
  static float TrainingBoostStack();
  static void SetTrainingBoostStack(float value);
  static int PlayCountSinceLastRateUs();
  static void SetPlayCountSinceLastRateUs(int value);
  static bool HasRated();
  static void SetHasRated(bool value);
  static bool HasStarterPack();
  static void SetHasStarterPack(bool value);
  static bool HasBestOffer();
  static void SetHasBestOffer(bool value);
  // The ad switches: the pacing facade's ("Applovin_CanShowAd", "Applovin_TimeShowAds") and the
  // publisher bridge's ("CanShowAd", 0 for good after the ad-free pack; "TimeShowAds").
  static int AdPacingCanShowAd();
  static void SetAdPacingCanShowAd(int value);
  static float AdPacingInterval();
  static void SetAdPacingInterval(float value);
  static int CanShowAd();
  static void SetCanShowAd(int value);
  static float TimeShowAds();
  static void SetTimeShowAds(float value);

  // True once, on a store that holds no profile yet: stores "FirstTime" = 1. A store that already
  // holds a profile (whatever "FirstTime" says) only gets the flag repaired and answers false, so
  // the menu's first-launch wipe can never erase real progress.
  static bool FirstTime();

  // --- settings ---
  static std::string GetSettingOption();
  static void SetSettingOption(SettingOption option, bool isRight);
  static bool GetSettingOption(SettingOption option);
  // The joystick's side when isOpposite, else the other side.
  static HorizontalDirection GetJoystickCounterside(bool isOpposite);

  // --- chapters, levels, stars ---
  static bool HasChapter(int id);
  static void SetChapter(int id);
  static std::string ChapterLevels(int chapterId);
  static bool HasLevel(int chapterId, int levelId);
  // Unlocks a level (one bought in the level select).
  static void GetLevel(int chapterId, int levelId);
  // Whether the level after levelId is newly unlocked; unlocks it unless isTrying.
  static bool GetNextLevel(int chapterId, int levelId, bool isTrying);
  // Keeps the best: a lower star count never replaces a higher one. Stars are 0..3.
  static void SetLevelStar(int chapterId, int levelId, int star);
  static int GetLevelStar(int chapterId, int levelId);
  static int GetChapterTotalStar(int chapterId);

  // --- shop items ---
  static bool HasShopItem(LoadingItem item, int id);
  static void SetShopItem(LoadingItem item, int id, bool isNotInWheel, bool isUnlock);
  static int GetShopItemAdsProcess(LoadingItem item, int id);
  // One more ad watched towards the item; at maxProcess it completes and the count starts over.
  static void AddShopItemAdsProcess(LoadingItem item, int id, int maxProcess, int& process, bool& isProcessCompleted);
  // Equipped id of the kind (default 0); key: Kind + "used".
  static int GetUsedItem(LoadingItem item);
  static void SetUsedItem(LoadingItem item, int id);

  // --- power-ups ---
  static int GetPowerUpAmount(PowerUp powerUp);
  // The listener is skipped once `owner` (when given) has been destroyed.
  static void OnPowerUpAmountChanged(PowerUp powerUp, engine::Delegate<void(int)> callback,
                                     const engine::Object* owner = nullptr);
  // New stock = stock + changedValue, kept within 0 .. the largest int; then the listeners.
  static void ChangePowerUpAmount(PowerUp powerUp, int changedValue);

  // --- daily stamps and the wheel ---
  static void SaveDaily(DailyChecker dailyChecker, const engine::DateTime& savedTime);
  static engine::DateTime GetSavedDaily(DailyChecker dailyChecker);
  static void GetSpinInfo(int index, int& itemId, PrizeType& type);
  static void SetSpinInfo(int index, int itemId, PrizeType type);

  // --- the shown balance ---
  // Counts the currency pane's label from current by amount (isSound has no effect); a hidden
  // pane's label is set at once.
  static void Add(int amount, int current, bool isSound, Currency currency);
  // Ten steps of 0.02 s real time for |amount| > 9, else |amount| steps of one; the label ends
  // exactly at current + sign x amount.
  static engine::Routine EffectCoinMoneyPanel(int amount, int current, bool isSound, engine::Ref<engine::Text> label,
                                              int sign);

  // Key builders, for readers that show or test the stored form.
  static std::string OwnedKey(LoadingItem item);
  static std::string AdsKey(LoadingItem item);
  static std::string LevelsKey(int chapterId);
  static std::string StarsKey(int chapterId);
  static std::string SpinKey(int index);
  static std::string SavedTimeKey(DailyChecker dailyChecker);
  static const char* PowerUpKey(PowerUp powerUp);
};

}  // namespace brawlix
