#pragma once
// The lucky wheel's eight prizes and their weights, without the wheel's looks. Four slots are
// fixed (50 gold, 2 diamonds, 100 gold, 150 gold), two offer power-ups (+2 and +1) and two a
// weapon or skin the player does not own yet, drawn by rarity, or, when a rarity has nothing left,
// its alternative prize. The variable slots are stored in the profile ("Spin#" keys), so the same
// wheel comes back after a restart.
//
// A spin's prize is drawn and credited in one commit before the wheel turns, so quitting during
// the spin loses nothing.
#include <array>

#include "foundation/PowerUp.h"
#include "profile/PrizeType.h"

namespace engine {
class Rng;
}

namespace brawlix {

struct WheelPrize {
  PrizeType type = PrizeType::Gold;
  // The power-up value, the weapon or skin id, or the rarity of an alternative prize.
  int itemId = 0;
  // Gold, diamonds or power-ups paid; 1 for an item.
  int amount = 0;
  // An alternative prize standing in for an item of rarity itemId.
  bool alternative = false;

  bool IsEquipable() const { return type == PrizeType::Weapon || type == PrizeType::Skin; }
  bool operator==(const WheelPrize&) const = default;
};

class WheelPrizes {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kFirstItemSlot = 4, kSecondItemSlot = 7;
  static constexpr int kFirstPowerUpSlot = 2, kSecondPowerUpSlot = 6;
  // Weight of an item slot by rarity: Common, Rare, Epic.
  static constexpr std::array<int, 3> kGroupChances = {3, 2, 1};

  std::array<WheelPrize, kSlots> slots;
  // Authored for the fixed and power-up slots; the item slots' follow their rarity.
  std::array<int, kSlots> weights = {30, 10, 15, 20, 3, 12, 15, 3};

  // The wheel before the stored one is restored: +2 Heal, skin 1, +1 PowerBuff, skin 4.
  WheelPrizes();

  // The stored wheel; a new one (stored) when an item it offers is owned by now or unknown.
  void Restore(engine::Rng& rng);
  // A new set of variable slots, stored.
  void Next(engine::Rng& rng);
  // The drawn slot, by weight; 0 when no weight is above 0.
  int Roll(engine::Rng& rng) const;
  // Credits slot's prize (inside the caller's commit).
  void Pay(int slot) const;

  // A free spin: its stamp and the drawn prize in one commit. The slot, or -1 when the free spin
  // is not due yet or the store refused.
  int DrawFree(engine::Rng& rng) const;
  // A spin for an ad: one of today's spins and the drawn prize in one commit; -1 when none is
  // left or the store refused.
  int DrawForAd(engine::Rng& rng) const;

  // What stands in for an item of a rarity with nothing left: +100 gold (Common), +200 gold
  // (Rare), +5 diamonds (Epic); nothing for another rarity.
  static WheelPrize AlternativePrize(int rarity);
  // The item slots' weights from their rarities; false (weights unchanged) outside 1..3.
  bool LoadChances(int firstGroup, int secondGroup);
  static bool CheckOwned(PrizeType type, int itemId);

 private:
  void SetPowerUp(int slot, PowerUp powerUp);
  void Store() const;
};

}  // namespace brawlix
