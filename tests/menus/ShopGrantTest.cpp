// What an item earned without payment (the last rewarded ad) gives, straight on the profile:
// a pack gives its own currency or power-ups, whatever its id, and an id the game does not know
// gives nothing and breaks nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "menus/ShopItem.h"
#include "profile/CurrencyInfo.h"
#include "profile/PlayerPersistentData.h"
#include "profile/PowerUpInfo.h"
#include "profile/SkinInfo.h"

namespace {

using brawlix::LoadingItem;
using brawlix::PowerUp;
using brawlix::WayToEarn;
using P = brawlix::PlayerPersistentData;

// Calls the shop's grant and ad-count functions directly, without a scene or a button, and checks
// what the profile holds afterwards. Stored is a snapshot of the balances, the ad flag and the
// power-up stock, and Read takes it from the profile. The pack test compares whole snapshots, so a
// gift that lands in the wrong place fails as surely as a missing one. Both tests start on an
// in-memory profile and close it at the end.
struct Stored {
  int gold, diamonds, canShowAd;
  int stock[4];
  bool operator==(const Stored&) const = default;
};

// The values fill Stored in the order its members are declared, and the stock follows the power-up
// ids used in the table: a pack with id 2 raises the third number, PowerBuff.
Stored Read() {
  return {P::Gold(),
          P::Diamond(),
          P::CanShowAd(),
          {P::GetPowerUpAmount(PowerUp::Shield), P::GetPowerUpAmount(PowerUp::Heal),
           P::GetPowerUpAmount(PowerUp::PowerBuff), P::GetPowerUpAmount(PowerUp::RandomWeapon)}};
}

TEST(ShopGrant, APackGivesItsOwnCurrencyOrPowerUpsWhateverItsId) {
  struct Case {
    const char* what;
    LoadingItem type;
    int id;
    WayToEarn way;
    int amount;
    bool granted;
    Stored after;  // from 0 gold, 0 diamonds, ads on, 3 of each power-up
  };
  // For a currency pack the way to earn picks the gift: one priced in diamonds gives gold, one
  // priced in money gives diamonds, StandAlone switches the ads off, and one priced in gold is
  // refused. The id plays no part there, as the rows with 99 and -4 show. For a power-up pack the
  // id names the power-up, so 4 and -1 are refused and nothing changes.
  const Case cases[] = {
      {"gold pack bought with diamonds",
       LoadingItem::Currency,
       2,
       WayToEarn::Diamond,
       10000,
       true,
       {10000, 0, 1, {3, 3, 3, 3}}},
      {"diamond pack of the store", LoadingItem::Currency, 0, WayToEarn::Money, 50, true, {0, 50, 1, {3, 3, 3, 3}}},
      {"ad-free pack", LoadingItem::Currency, 7, WayToEarn::StandAlone, 0, true, {0, 0, 0, {3, 3, 3, 3}}},
      {"currency pack with a far id",
       LoadingItem::Currency,
       99,
       WayToEarn::Diamond,
       1000,
       true,
       {1000, 0, 1, {3, 3, 3, 3}}},
      {"currency pack with a negative id",
       LoadingItem::Currency,
       -4,
       WayToEarn::Money,
       7,
       true,
       {0, 7, 1, {3, 3, 3, 3}}},
      {"gold-priced currency pack", LoadingItem::Currency, 1, WayToEarn::Gold, 500, false, {0, 0, 1, {3, 3, 3, 3}}},
      {"power-up pack", LoadingItem::PowerUp, 2, WayToEarn::Diamond, 3, true, {0, 0, 1, {3, 3, 6, 3}}},
      {"power-up pack of no power-up", LoadingItem::PowerUp, 4, WayToEarn::Gold, 3, false, {0, 0, 1, {3, 3, 3, 3}}},
      {"power-up pack with a negative id",
       LoadingItem::PowerUp,
       -1,
       WayToEarn::Gold,
       3,
       false,
       {0, 0, 1, {3, 3, 3, 3}}},
  };
  engine::LogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh profile for each case, since the expected values count from the starting state and
    // would otherwise add up from row to row.
    engine::Prefs::UseMemory();
    brawlix::CurrencyInfo currencyPack;
    brawlix::PowerUpInfo powerUpPack;
    // The two pack types share only their base, so both branches are cast to it; without the casts
    // the conditional would have no common type.
    brawlix::ConsumableInfo& pack = c.type == LoadingItem::Currency
                                        ? static_cast<brawlix::ConsumableInfo&>(currencyPack)
                                        : static_cast<brawlix::ConsumableInfo&>(powerUpPack);
    pack.type = c.type;
    pack.id = c.id;
    pack.wayToEarn = c.way;
    pack.sellAmount = c.amount;
    pack.numberOfAds = 2;
    EXPECT_EQ(brawlix::ShopItem::Grant(pack), c.granted);
    EXPECT_TRUE(Read() == c.after);
  }
  engine::Prefs::Close();
}

TEST(ShopGrant, TheLastAdOfAnItemOwnsAndEquipsItInTheCommitThatResetsItsCount) {
  engine::Runtime rt;
  engine::LogCapture quiet;
  engine::Prefs::UseMemory();
  brawlix::SkinInfo skin;
  skin.type = LoadingItem::Skin;
  skin.id = 6;
  skin.name = "Stone Hide";
  skin.numberOfAds = 3;
  skin.wayToEarn = WayToEarn::Ads;
  // A value that no step expects, so the 1 after the first ad must have been written by WatchedAd.
  int process = -1;
  EXPECT_FALSE(brawlix::ShopItem::WatchedAd(skin, process));
  EXPECT_EQ(process, 1);
  EXPECT_FALSE(brawlix::ShopItem::WatchedAd(skin, process));
  EXPECT_FALSE(P::HasShopItem(LoadingItem::Skin, 6));
  // The third of three ads: the counter goes 1, 2, then back to 0, and only this call returns
  // true. Until then the skin is not owned.
  EXPECT_TRUE(brawlix::ShopItem::WatchedAd(skin, process));
  EXPECT_EQ(process, 0);
  EXPECT_TRUE(P::HasShopItem(LoadingItem::Skin, 6));
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Skin), 6);
  // The stored counter is checked as well as the returned one, because a later run starts from the
  // stored value.
  EXPECT_EQ(P::GetShopItemAdsProcess(LoadingItem::Skin, 6), 0);
  EXPECT_EQ(P::Gold(), 0);
  engine::Prefs::Close();
}

}  // namespace
