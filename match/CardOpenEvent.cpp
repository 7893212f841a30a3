/*
 * Runs the card draw from the countdown to the doubled prize. A tap or the countdown's end leads
 * to OpenACard, which rolls and pays a weighted prize, then starts a routine that turns the other
 * cards over with prizes from the remaining indexes. Each function in prizeLoads describes its
 * prize, and pays it too when its argument is true. An index into prizeLoads is also an index into
 * the odds, so both must keep the same order.
 */
#include "match/CardOpenEvent.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <numeric>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/AudioController.h"
#include "match/CardItem.h"
#include "match/Counting.h"
#include "menus/GridItem.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/AdPacing.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {

// Uniform in-place shuffle (Fisher-Yates) on the game's seeded generator.
void Shuffle(std::vector<int>& v) {
  // Range excludes its upper bound, so i + 1 lets an element stay in place, which a uniform
  // shuffle needs.
  for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
    std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
}

}  // namespace

void CardOpenEvent::Start() {
  if (btnArea) btnArea->SetActive(false);
  BuildPrizeTable();
  if (oddChanceSteps.empty()) OddChancesLoad(false);
  if (timeLeft) {
    // The callback tests a Ref instead of using a bare this, because the counter may call it after
    // this object is gone.
    engine::Ref<CardOpenEvent> self(this);
    timeLeft->Cast([self] {
      if (self) self->OnCountdownEnd();
    });
  }
}

void CardOpenEvent::BuildPrizeTable() {
  // PrizeRoll calls this too, so a roll that comes before Start still finds the table.
  if (tableBuilt_) return;
  tableBuilt_ = true;
  prizeLoads.clear();
  // The order fixes the prize numbers: 0 to 2 gold, 3 and 4 gems, 5 to 12 power-ups (5 is one
  // Heal, 6 two, 7 one Shield), 13 to 15 rarities. That makes 3 + 2 + 8 + 3 = 16, matching
  // PRIZE_COUNT.
  for (int gold : {50, 100, 150}) prizeLoads.push_back([this, gold](bool c) { return GoldLoad(gold, c); });
  for (int gem : {2, 4}) prizeLoads.push_back([this, gem](bool c) { return GemLoad(gem, c); });
  for (PowerUp p : {PowerUp::Heal, PowerUp::Shield, PowerUp::RandomWeapon, PowerUp::PowerBuff})
    for (int n : {1, 2}) prizeLoads.push_back([this, p, n](bool c) { return ItemLoad(p, n, c); });
  for (EquipableGroup g : {EquipableGroup::Common, EquipableGroup::Rare, EquipableGroup::Epic})
    prizeLoads.push_back([this, g](bool c) { return EquipableGroupLoad(g, c); });
}

void CardOpenEvent::OddChancesLoad(bool isReduced) {
  // Loaded once per win: a second load replaces the sums instead of appending after them.
  oddChanceSteps.clear();
  const auto& weights = isReduced ? reducedOddChances : oddChances;
  int32_t sum = 0;
  for (int32_t w : weights) {
    // Stores running sums: weights 10, 0, 5 become 10, 10, 15. A negative weight counts as 0, so
    // the sums never fall, which the search in PrizeRoll relies on.
    sum += std::max(0, w);
    oddChanceSteps.push_back(sum);
  }
}

bool CardOpenEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  if (!clicked) return true;
  CardItem* card = GridItem::GetItem<CardItem>(clicked);
  if (clicked->CompareTag("FirstItem"))
    OpenACard(card);
  else if (clicked->CompareTag("SecondItem"))
    AskForDouble(card);
  return true;
}

void CardOpenEvent::OnCountdownEnd() {
  if (opened_) return;
  // Unset entries are left out first, so the random pick cannot land on one.
  std::vector<CardItem*> cards;
  for (auto& c : cardList)
    if (c) cards.push_back(c.Get());
  if (cards.empty()) return;
  OpenACard(cards[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))]);
}

void CardOpenEvent::OpenACard(CardItem* opened) {
  // One card per draw: a second tap, or a tap in the frame the countdown picks, opens nothing.
  if (!opened || opened_) return;
  // From here on OnCountdownEnd and TimeLeft return early, so the counter hidden below is not
  // resumed.
  opened_ = opened;
  if (auto* audio = AudioController::Instance()) audio->CardOpen();
  if (timeLeft) {
    timeLeft->Pause();
    timeLeft->gameObject()->SetActive(false);
  }
  // A null pool selects the weighted branch, which pays the prize.
  const int a = PrizeRoll(opened, nullptr);
  // The other 15 prize numbers; without the picked one, no other card can draw that number again.
  std::vector<int> pool;
  for (int i = 0; i < PRIZE_COUNT; ++i)
    if (i != a) pool.push_back(i);
  StartRoutine(OpenOtherCards(engine::Ref<CardItem>(opened), std::move(pool)));
  if (btnArea) btnArea->SetActive(true);
}

int CardOpenEvent::PrizeRoll(CardItem* shower, std::vector<int>* rolledIndexes) {
  BuildPrizeTable();
  if (rolledIndexes) {
    // Another card: the first prize of the shuffled pool that would not look like one already shown.
    Shuffle(*rolledIndexes);
    for (size_t k = 0; k < rolledIndexes->size(); ++k) {
      const int i = (*rolledIndexes)[k];
      if (i < 0 || static_cast<size_t>(i) >= prizeLoads.size()) continue;
      // False only describes the prize, so candidates can be tried and rejected without paying
      // anything.
      PrizeVisualInfo info = prizeLoads[static_cast<size_t>(i)](false);
      bool seen = false;
      // Different numbers can give the same prize: with no unowned common item left, number 13
      // falls back to 100 gold, just like number 1.
      for (auto& c : cardList)
        if (c && c->IsShowingPrize() && c->info.SameAs(info)) seen = true;
      if (seen) continue;
      // Taken out so the next card cannot draw it. The method returns straight after, so the
      // shifted positions do not upset the loop.
      rolledIndexes->erase(rolledIndexes->begin() + static_cast<std::ptrdiff_t>(k));
      if (shower) shower->OnShowed(info, false);
      return i;
    }
    return -1;
  }
  if (oddChanceSteps.empty()) OddChancesLoad(false);
  const int32_t sum = oddChanceSteps.empty() ? 0 : oddChanceSteps.back();
  // Ends as the first index whose running sum exceeds the draw. With sums 10, 10, 15 a draw of 9
  // gives 0 and a draw of 10 gives 2, so the zero-weight entry 1 is never drawn.
  int i = 0;
  if (sum <= 0) {
    // A table with no weight at all still pays: every prize equally likely.
    engine::Log::Warning("Card odds are all zero: drawing the prizes uniformly");
    i = engine::Random::Range(0, static_cast<int>(prizeLoads.size()));
  } else {
    // Drawn over the table's own total, so weights that miss 100 still always pay.
    const int32_t r = engine::Random::Range(0, sum);
    while (i < static_cast<int>(oddChanceSteps.size()) && oddChanceSteps[static_cast<size_t>(i)] <= r) ++i;
  }
  if (static_cast<size_t>(i) >= prizeLoads.size()) return 0;
  // Kept so that X2Prize can call the same loader again.
  currentPrize = prizeLoads[static_cast<size_t>(i)];
  pickedPrize_ = i;
  pickedInfo_ = currentPrize(true);
  if (shower) shower->OnShowed(pickedInfo_, true);
  return i;
}

engine::Routine CardOpenEvent::OpenOtherCards(engine::Ref<CardItem> opened, std::vector<int> leftPool) {
  // Done before the wait, so the other cards' open buttons stop taking taps at once.
  for (auto& c : cardList)
    if (c && c != opened) c->OnClickDisable();
  co_await engine::RealSeconds(0.5);
  try {
    for (auto& c : cardList) {
      if (!c || c == opened) continue;
      // A negative result means no distinct prize is left. The pool and the shown prizes stay
      // unchanged, so later cards would fail too and are left unturned.
      if (PrizeRoll(c.Get(), &leftPool) < 0) break;
    }
  } catch (const std::exception& e) {
    engine::Log::Info("Turning the cards failed: {}", e.what());
  }
}

void CardOpenEvent::AskForDouble(CardItem* card) {
  if (!card || card != opened_.Get() || doubled_) return;
  auto* ads = AdPacing::Instance();
  if (!ads) {
    engine::Log::Info("Failed Popup: no ad service for the card's x2 ad");
    return;
  }
  engine::Ref<CardOpenEvent> self(this);
  engine::Ref<CardItem> cardRef(card);
  // Shared by all copies of the callback, so a reward reported twice pays once.
  auto answered = std::make_shared<bool>(false);
  // Copied along with payAgain_, because the callback may run when this object's members no longer
  // exist.
  const PrizeVisualInfo picked = pickedInfo_;
  const std::function<void()> payAgain = payAgain_;
  ads->ShowRewardedAd([self, cardRef, answered, picked, payAgain] {
    if (*answered) return;
    *answered = true;
    PublisherBridge::LogEvent("watch_get_bonus_card");
    if (!self) {
      // The win screen is gone: a currency or power-up prize is still paid again; a skin or
      // weapon drawn then can no longer be drawn a second time.
      if (payAgain)
        payAgain();
      else
        engine::Log::Info("Card x2 after the win screen was gone: {} not doubled", picked.spineName);
      return;
    }
    self->X2Prize();
    if (cardRef) {
      cardRef->SetVisualPrizeAmount(true);
      cardRef->SingleHide(CardItem::HiddenIndex::X2Button);
    }
  });
}

void CardOpenEvent::X2Prize() {
  // Once per draw: the picked prize granted a second time.
  if (!currentPrize || doubled_) return;
  // Set before paying, so a loader that throws cannot leave the draw open to a second doubling.
  doubled_ = true;
  currentPrize(true);
}

void CardOpenEvent::TakeCurrency(Currency currency, int amount) {
  // Credited now: the coin count may tick up later, but leaving the screen cannot lose it.
  try {
    // A failed payment is logged, not thrown on, so OpenACard still goes on to turn the cards.
    PlayerPersistentData::Earn(currency, amount);
  } catch (const std::exception& e) {
    engine::Log::Info("Card currency not paid: {}", e.what());
  }
}

PrizeVisualInfo CardOpenEvent::GoldLoad(int amount, bool isClaimed) {
  if (isClaimed) TakeCurrency(Currency::Gold, amount);
  // Captures the amount but not this, so it can run without the screen. It therefore calls Earn
  // directly, not the member TakeCurrency.
  if (isClaimed) payAgain_ = [amount] { PlayerPersistentData::Earn(Currency::Gold, amount); };
  return {PrizeType::Gold, "coin", amount, "+", nullptr};
}

PrizeVisualInfo CardOpenEvent::GemLoad(int amount, bool isClaimed) {
  if (isClaimed) TakeCurrency(Currency::Diamond, amount);
  if (isClaimed) payAgain_ = [amount] { PlayerPersistentData::Earn(Currency::Diamond, amount); };
  return {PrizeType::Gem, "gem", amount, "+", nullptr};
}

PrizeVisualInfo CardOpenEvent::ItemLoad(PowerUp powerUp, int amount, bool isClaimed) {
  if (isClaimed) PlayerPersistentData::ChangePowerUpAmount(powerUp, amount);
  if (isClaimed) payAgain_ = [powerUp, amount] { PlayerPersistentData::ChangePowerUpAmount(powerUp, amount); };
  const ShopItemInfo* item = ShopGridItemEvent::GetItemInfo(powerUp);
  // An unknown power-up gives an empty name but keeps its amount.
  return {PrizeType::Item, item ? item->spineName : std::string(), amount, "x", nullptr};
}

PrizeVisualInfo CardOpenEvent::EquipableGroupLoad(EquipableGroup group, bool isClaimed) {
  const Group unowned = ShopGridItemEvent::GetGroupInfo(static_cast<int>(group));
  if (unowned.list.empty()) {
    // Everything of that rarity is owned already: the wheel's currency prize instead.
    switch (group) {
      case EquipableGroup::Rare:
        return GoldLoad(200, isClaimed);
      case EquipableGroup::Epic:
        return GemLoad(5, isClaimed);
      default:
        return GoldLoad(100, isClaimed);
    }
  }
  // The currency fallbacks above return earlier and keep the payAgain_ they set; a real skin or
  // weapon clears it.
  if (isClaimed) payAgain_ = nullptr;
  auto entry = unowned.list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unowned.list.size())))];
  if (isClaimed) PlayerPersistentData::SetShopItem(entry->type, entry->id, true, true);
  const PrizeType type = entry->type == LoadingItem::Skin ? PrizeType::Skin : PrizeType::Weapon;
  return {type, entry->spineName, 1, "", entry};
}

void CardOpenEvent::TimeLeft(bool pause) {
  if (!timeLeft || opened_) return;
  if (pause)
    timeLeft->Pause();
  else
    timeLeft->Resume();
}

}  // namespace brawlix
