/*
 * Builds, restores, draws and pays the lucky wheel. Restore rebuilds the variable slots from the
 * profile and falls back to Next, which picks new ones and stores them. Both set the item slots'
 * weights through LoadChances, and Roll then draws by weight. DrawFree and DrawForAd roll, spend
 * the spin and call Pay inside one transaction; they leave the slots as they are, so a won item
 * stays on the wheel until Restore or Next replaces it.
 */
#include "profile/WheelPrizes.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "profile/DailyTimers.h"
#include "profile/EquipableReward.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"

namespace brawlix {

namespace {

using P = PlayerPersistentData;

WheelPrize Fixed(PrizeType type, int amount) { return WheelPrize{type, 0, amount, false}; }

WheelPrize Equipable(LoadingItem kind, int id) {
  return WheelPrize{kind == LoadingItem::Weapon ? PrizeType::Weapon : PrizeType::Skin, id, 1, false};
}

// The rarity of a catalogue weapon or skin; 0 when the catalogue has no such item.
int RarityOf(PrizeType type, int id) {
  const EquipableInfo* info = nullptr;
  if (type == PrizeType::Weapon)
    info = ShopGridItemEvent::GetWeaponInfo(id);
  else
    info = ShopGridItemEvent::GetSkinInfo(id);
  return info ? static_cast<int>(info->group) : 0;
}

template <typename T>
void Shuffle(std::vector<T>& list, engine::Rng& rng) {
  // Walks from the end, swapping each entry with one at or before it. Range leaves out its upper
  // bound, so i + 1 lets an entry stay in place.
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[rng.Range(0, i + 1)]);
}

// An unowned item of that rarity, or nothing.
bool Pick(int rarity, engine::Rng& rng, WheelPrize& out) {
  Group unowned = ShopGridItemEvent::GetGroupInfo(rarity);
  if (unowned.list.empty()) return false;
  // The reference points into an item held by unowned, which must outlive the copy of its type and
  // id below.
  const EquipableInfo& item = *unowned.list[rng.Range(0, static_cast<int>(unowned.list.size()))];
  out = Equipable(item.type, item.id);
  return true;
}

}  // namespace

WheelPrizes::WheelPrizes() {
  slots[0] = Fixed(PrizeType::Gold, 50);
  slots[1] = Fixed(PrizeType::Gem, 2);
  slots[3] = Fixed(PrizeType::Gold, 100);
  slots[5] = Fixed(PrizeType::Gold, 150);
  SetPowerUp(kFirstPowerUpSlot, PowerUp::Heal);
  SetPowerUp(kSecondPowerUpSlot, PowerUp::PowerBuff);
  slots[kFirstItemSlot] = Equipable(LoadingItem::Skin, 1);
  slots[kSecondItemSlot] = Equipable(LoadingItem::Skin, 4);
}

void WheelPrizes::SetPowerUp(int slot, PowerUp powerUp) {
  // The amount belongs to the slot, not the power-up: Heal pays 2 in slot 2 but 1 in slot 6.
  slots[slot] = WheelPrize{PrizeType::Item, static_cast<int>(powerUp), slot == kFirstPowerUpSlot ? 2 : 1, false};
}

// The rarity travels in itemId because only id and type are stored: Gold with id 2 is enough for
// Restore to bring back 200 gold.
WheelPrize WheelPrizes::AlternativePrize(int rarity) {
  switch (rarity) {
    case 1:
      return WheelPrize{PrizeType::Gold, 1, 100, true};
    case 2:
      return WheelPrize{PrizeType::Gold, 2, 200, true};
    case 3:
      return WheelPrize{PrizeType::Gem, 3, 5, true};
    default:
      return WheelPrize{PrizeType::Gold, rarity, 0, true};
  }
}

bool WheelPrizes::LoadChances(int firstGroup, int secondGroup) {
  // Both rarities are checked before either weight is written, so a refused call cannot leave a
  // half-changed pair. Rarities 1 and 3 give weights 3 and 1.
  if (firstGroup < 1 || firstGroup > 3 || secondGroup < 1 || secondGroup > 3) return false;
  weights[kFirstItemSlot] = kGroupChances[static_cast<size_t>(firstGroup - 1)];
  weights[kSecondItemSlot] = kGroupChances[static_cast<size_t>(secondGroup - 1)];
  return true;
}

bool WheelPrizes::CheckOwned(PrizeType type, int itemId) {
  return P::HasShopItem(type == PrizeType::Weapon ? LoadingItem::Weapon : LoadingItem::Skin, itemId);
}

void WheelPrizes::Restore(engine::Rng& rng) {
  int rarity[2] = {0, 0};
  const int itemSlots[2] = {kFirstItemSlot, kSecondItemSlot};
  for (int k = 0; k < 2; ++k) {
    int id = 0;
    PrizeType type{};
    P::GetSpinInfo(itemSlots[k], id, type);
    WheelPrize prize;
    if ((type == PrizeType::Gold || type == PrizeType::Gem) && id >= 1 && id <= 3) {
      // A stored stand-in comes back as that stand-in.
      prize = AlternativePrize(id);
      rarity[k] = id;
    } else {
      // Every other stored type names a skin, as the wheel always stored them.
      PrizeType kind = type == PrizeType::Weapon ? PrizeType::Weapon : PrizeType::Skin;
      rarity[k] = RarityOf(kind, id);
      if (rarity[k] == 0 || CheckOwned(kind, id)) {
        // Next redraws and stores all four variable slots, so whatever the first pass already
        // restored is replaced and nothing is left to read.
        Next(rng);
        return;
      }
      prize = WheelPrize{kind, id, 1, false};
    }
    slots[itemSlots[k]] = prize;
  }
  LoadChances(rarity[0], rarity[1]);
  const int powerUpSlots[2] = {kFirstPowerUpSlot, kSecondPowerUpSlot};
  for (int slot : powerUpSlots) {
    int id = 0;
    PrizeType type{};
    P::GetSpinInfo(slot, id, type);
    // An id outside the four power-ups leaves the slot with the one it already holds, such as the
    // constructor's.
    if (id >= 0 && id <= 3) SetPowerUp(slot, static_cast<PowerUp>(id));
  }
}

void WheelPrizes::Next(engine::Rng& rng) {
  std::vector<int> powerUps = {0, 1, 2, 3};
  // Taking the first two of a shuffled list gives two different power-ups without redrawing.
  Shuffle(powerUps, rng);
  SetPowerUp(kFirstPowerUpSlot, static_cast<PowerUp>(powerUps[0]));
  SetPowerUp(kSecondPowerUpSlot, static_cast<PowerUp>(powerUps[1]));

  // The shuffled rarities are the order of tries. The two slots never pick from the same rarity,
  // so one item cannot fill both.
  std::vector<int> g = {1, 2, 3};
  Shuffle(g, rng);
  WheelPrize& first = slots[kFirstItemSlot];
  WheelPrize& second = slots[kSecondItemSlot];
  int c4 = 0, c7 = 0;
  // With g = 2, 3, 1 the first slot gets a Rare item and the second an Epic one, or a Common one
  // when no Epic is left to win.
  if (Pick(g[0], rng, first)) {
    c4 = g[0];
    if (Pick(g[1], rng, second)) {
      c7 = g[1];
    } else if (Pick(g[2], rng, second)) {
      c7 = g[2];
    } else {
      second = AlternativePrize(g[1]);
      c7 = g[2];
    }
  } else {
    if (!Pick(g[2], rng, first)) first = AlternativePrize(g[0]);
    c4 = g[2];
    if (!Pick(g[1], rng, second)) second = AlternativePrize(g[1]);
    c7 = g[1];
  }
  LoadChances(c4, c7);
  Store();
}

void WheelPrizes::Store() const {
  // One transaction for the four slots, so the profile does not end up with a mix of two wheels.
  // Amounts are not stored; Restore derives them again.
  engine::Prefs::Transaction wheel;
  for (int slot : {kFirstPowerUpSlot, kFirstItemSlot, kSecondPowerUpSlot, kSecondItemSlot})
    P::SetSpinInfo(slot, slots[slot].itemId, slots[slot].type);
  wheel.Commit();
}

int WheelPrizes::Roll(engine::Rng& rng) const {
  long long total = 0;
  // Negative weights count as 0 here and in the walk below, so both sums agree.
  for (int w : weights) total += std::max(0, w);
  if (total <= 0) return 0;
  long long r = rng.Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
  long long step = 0;
  // Each slot owns a stretch as long as its weight. The starting weights total 108: slots 0 to 3
  // cover 0 to 74 and slot 4 covers 75 to 77, so r = 76 passes step 75 and stops at step 78,
  // giving slot 4.
  for (int i = 0; i < kSlots; ++i) {
    step += std::max(0, weights[i]);
    if (r < step) return i;
  }
  return 0;
}

// Credits by type alone, so an alternative prize is paid as ordinary gold or diamonds and its
// itemId is ignored.
void WheelPrizes::Pay(int slot) const {
  if (slot < 0 || slot >= kSlots) return;
  const WheelPrize& prize = slots[slot];
  switch (prize.type) {
    case PrizeType::Gold:
      P::Earn(brawlix::Currency::Gold, prize.amount);
      break;
    case PrizeType::Gem:
      P::Earn(brawlix::Currency::Diamond, prize.amount);
      break;
    case PrizeType::Item:
      P::ChangePowerUpAmount(static_cast<PowerUp>(prize.itemId), prize.amount);
      break;
    case PrizeType::Skin:
      EquipableReward::Grant(LoadingItem::Skin, prize.itemId, false);
      break;
    case PrizeType::Weapon:
      EquipableReward::Grant(LoadingItem::Weapon, prize.itemId, false);
      break;
  }
}

int WheelPrizes::DrawFree(engine::Rng& rng) const {
  if (DailyTimers::FreeSpinSecondsLeft() > 0) return -1;
  const int slot = Roll(rng);
  // Opened before the stamp and the prize are written, so a refused commit drops both and the spin
  // stays due. The caller gets a slot only once the prize is stored.
  engine::Prefs::Transaction spin;
  P::SaveDaily(DailyChecker::Spin, engine::Clock::Now());
  Pay(slot);
  if (!spin.Commit()) {
    engine::Log::Warning("The free spin could not be stored; nothing was spent or won");
    return -1;
  }
  // The log counts slots from 1: slot 4 is written as 5, while the caller still gets 4.
  engine::Log::Info("targetedNumber: {}", slot + 1);
  return slot;
}

int WheelPrizes::DrawForAd(engine::Rng& rng) const {
  const int left = P::DailySpinTime();
  if (left <= 0) return -1;
  const int slot = Roll(rng);
  engine::Prefs::Transaction spin;
  // The count goes down in the same transaction as the prize, so a failed store does not use up
  // one of today's spins.
  P::SetDailySpinTime(left - 1);
  Pay(slot);
  if (!spin.Commit()) {
    engine::Log::Warning("The spin for an ad could not be stored; nothing was spent or won");
    return -1;
  }
  engine::Log::Info("targetedNumber: {}", slot + 1);
  return slot;
}

}  // namespace brawlix
