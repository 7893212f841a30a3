#pragma once
// The card draw under the win screen: face-down cards and a countdown; the card picked (or the
// one the countdown picks) pays a prize drawn from a weighted table of 16, the others then turn
// over showing other prizes without paying them, and a rewarded ad doubles the picked prize once.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/PowerUp.h"
#include "match/PrizeVisualInfo.h"
#include "menus/EventHolder.h"
#include "profile/Currency.h"
#include "profile/EquipableGroup.h"

namespace engine {
class GameObject;
}

namespace brawlix {

class CardItem;
class Counting;

class CardOpenEvent : public EventHolder {
 public:
  static constexpr int PRIZE_COUNT = 16;

  engine::Ref<Counting> timeLeft;
  std::vector<engine::Ref<CardItem>> cardList;
  std::array<int32_t, PRIZE_COUNT> oddChances{};
  std::array<int32_t, PRIZE_COUNT> reducedOddChances{};
  std::vector<int32_t> oddChanceSteps;
  engine::Ref<engine::GameObject> btnArea;
  std::vector<PrizeLoad> prizeLoads;
  PrizeLoad currentPrize;

  void OddChancesLoad(bool isReduced);
  bool ClickAction(engine::PointerEventData* eventData, engine::GameObject* clicked) override;
  void OpenACard(CardItem* opened);
  // Draws the picked card's prize (weighted, granted) or, with a pool, another card's (not granted).
  int PrizeRoll(CardItem* shower, std::vector<int>* rolledIndexes);
  engine::Routine OpenOtherCards(engine::Ref<CardItem> opened, std::vector<int> leftPool);
  void X2Prize();
  void TakeCurrency(Currency currency, int amount);
  PrizeVisualInfo GoldLoad(int amount, bool isClaimed);
  PrizeVisualInfo GemLoad(int amount, bool isClaimed);
  PrizeVisualInfo ItemLoad(PowerUp powerUp, int amount, bool isClaimed);
  PrizeVisualInfo EquipableGroupLoad(EquipableGroup group, bool isClaimed);
  void TimeLeft(bool pause);

  // The picked card, once one is opened.
  CardItem* Opened() const { return opened_.Get(); }
  // Prize number of the picked card, -1 before.
  int PickedPrize() const { return pickedPrize_; }
  const PrizeVisualInfo& PickedInfo() const { return pickedInfo_; }
  bool IsDoubled() const { return doubled_; }
  // The x2 button's ad, as the "SecondItem" tap asks for it.
  void AskForDouble(CardItem* card);

 protected:
  void Start() override;

 private:
  void BuildPrizeTable();
  void OnCountdownEnd();

  engine::Ref<CardItem> opened_;
  int pickedPrize_ = -1;
  PrizeVisualInfo pickedInfo_;
  // Pays the last prize loaded once more without this screen: the x2 of an ad that ends after
  // the player left. Empty for a skin or weapon.
  std::function<void()> payAgain_;
  bool doubled_ = false;
  bool doubleAsked_ = false;
  bool tableBuilt_ = false;
};

}  // namespace brawlix
