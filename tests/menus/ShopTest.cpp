// The shop screen on the menu scene, through the event system: buying with gold and diamonds
// after the confirmation, the shortage that leads to the currency tab, accepting twice, earning by
// ads across a restart, store packs that wait for the store, the offers, the currency pane, and
// the skin bought here worn in the next fight.
#include "MenuFixture.h"

#include <string>

#include "content/Weapons.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "fighters/BodyPart.h"
#include "fighters/SkinCustomer.h"
#include "fighters/Weapon.h"
#include "match/LevelController.h"
#include "menus/BackAction.h"
#include "menus/ConsumableItem.h"
#include "menus/EquipableItem.h"
#include "menus/HiddenStuffs.h"
#include "menus/OfferController.h"
#include "menus/ShopGrid.h"
#include "menus/ShopTabInfoLoad.h"
#include "menus/UIScreenEvent.h"
#include "profile/CurrencyPane.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/PublisherBridge.h"
#include "services/ServiceHost.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"
#include "services/Services.h"

using brawlix::Currency;
using brawlix::EquipableItem;
using brawlix::LoadingItem;
using brawlix::MenuScreenName;
using brawlix::ServiceReply;
using P = brawlix::PlayerPersistentData;

namespace {

// Plays the shop as a player would: taps on tabs, cards, pop-ups and back buttons, with the clock
// run after them so that animations and service replies can finish. The fixture replaces the ad
// and store services with local ones that follow a script, then loads the menu. Results are read
// in two places, the profile for what is owned and paid, and the cards and texts for what the
// player sees. The profile outlives a scene load, so tests write to it and reload the menu to
// imitate a restart, and loops have to undo their changes before the next case.
constexpr const char* kShop = "Menu Canvas/Shop";
constexpr const char* kConfirm = "Menu Canvas/Confirm";

// Catalogue entries the cases use: their prices are the shipped catalogue's.
constexpr int kKnife = 1;       // 300 gold, or 3 ads
constexpr int kTwinBats = 5;    // 40 diamonds
constexpr int kNinja = 1;       // skin: 1000 gold, +10 % health
constexpr int kPowerBuff = 2;   // power-up pack: 3 for 5 diamonds
constexpr int kShieldPack = 0;  // power-up pack: 3 for 200 gold
// The cases expect this pack to give 50 diamonds for a store purchase and to sit on the second
// currency page, index 1.
constexpr int kDiamondPouch = 3;

class Shop : public MenuWorld {
 protected:
  // The services are started before the menu loads, so the scene comes up with the scripted ones
  // already in place.
  void SetUp() override {
    MenuWorld::SetUp();
    quiet = std::make_unique<engine::LogCapture>();
    brawlix::PublisherBridge::ClearLoggedEvents();
    StartServices(ServiceReply::Answer, ServiceReply::Answer);
    LoadMenu();
  }
  void TearDown() override {
    brawlix::Services::Reset();
    MenuWorld::TearDown();
  }

  // The local ad and store services answering as told (0.1 s after the call).
  void StartServices(ServiceReply ads, ServiceReply store) {
    // Both replies come 0.1 s after the call, so a test can still check the state between the tap
    // and the answer.
    brawlix::ServiceScript script;
    script.Set("ads.show_rewarded", ads, 0.1);
    script.Set("store.buy", store, 0.1);
    // The order matters: the old host goes and the queue is emptied before the new script is set,
    // so a reply still waiting from an earlier script cannot turn up in the next case. The new
    // host is made last.
    if (auto* host = brawlix::ServiceHost::Ensure()) engine::Destroy(host);
    rt.Frame();
    brawlix::ServiceQueue::Clear();
    brawlix::Services::UseLocal(script, {});
    brawlix::ServiceHost::Ensure();
    rt.RunSeconds(2);
  }

  // The tab is the object's name under Body, such as "Power-ups", and it has to exist because the
  // result of Find is used directly.
  static brawlix::ShopGrid* Grid(const std::string& tab) {
    return Find(std::string(kShop) + "/Body/" + tab + "/Grid")->GetComponent<brawlix::ShopGrid>();
  }
  static brawlix::ShopItem* Card(const std::string& tab, int id) { return Grid(tab)->GetCard(id); }
  // Gives null for a card of another type, so it is meant for tabs whose cards can be equipped.
  static EquipableItem* Equip(const std::string& tab, int id) { return dynamic_cast<EquipableItem*>(Card(tab, id)); }
  // The part is an index into what the card's hider shows or hides; callers cast it from
  // HiddenIndex.
  static bool Showing(brawlix::ShopItem* card, int part) { return card->hider->isShowing(part); }
  static bool Equipped(EquipableItem* card) {
    return Showing(card, static_cast<int>(EquipableItem::HiddenIndex::EquippedText));
  }

  // Has to start on the main screen, where the Shop button is. A failed assertion in here leaves
  // only this helper, and the calling test goes on.
  void OpenShop() {
    Tap("Menu Canvas/Main/Right/Shop");
    rt.RunSeconds(1);
    ASSERT_EQ(Top(), "Shop");
  }
  void OpenTab(const std::string& tab) {
    Tap(std::string(kShop) + "/Tabs/" + tab);
    rt.RunSeconds(0.2);
  }
  // Brings the card's page into view, as a swipe would, and taps the named part of the card.
  void TapCard(const std::string& tab, int id, const std::string& part) {
    brawlix::ShopGrid* grid = Grid(tab);
    // A tap goes to a point on the screen, so the card's page has to be in view first. The frame
    // after it lets the new page take effect before the card's middle is measured.
    grid->ShowPage(grid->PageOf(id));
    rt.Frame();
    engine::GameObject* card = Card(tab, id)->gameObject();
    // An empty part means the card itself, otherwise it is a path below the card, such as
    // "States/Buy".
    engine::Transform* t = part.empty() ? card->transform() : card->transform()->Find(part);
    ASSERT_NE(t, nullptr) << part;
    TapAt(Middle(t->gameObject()));
  }
  std::string ConfirmText() const {
    return Find(std::string(kConfirm) + "/Panel/Message")->GetComponent<engine::Text>()->text();
  }
  bool ConfirmOpen() const { return Screens()->GetScreen(MenuScreenName::ConfirmPopUp)->IsOpen(); }
  // Presses Yes whatever the question was: it pays when the balance is enough and leads to the
  // currency tab when it is not. The wait lets the pop-up close.
  void Accept() {
    Tap(std::string(kConfirm) + "/Panel/Yes");
    rt.RunSeconds(0.6);
  }

  std::unique_ptr<engine::LogCapture> quiet;
};

TEST_F(Shop, ADiamondWeaponIsBoughtEquippedAndChosenAndThePriceTaken) {
  P::SetDiamond(100);
  OpenShop();
  EXPECT_TRUE(Equipped(Equip("Weapons", 0))) << "bare fists come equipped";
  TapCard("Weapons", kTwinBats, "States/Buy");
  rt.RunSeconds(0.5);
  ASSERT_TRUE(ConfirmOpen());
  EXPECT_EQ(ConfirmText(), "You will lose 40 Diamond");
  EXPECT_EQ(P::Diamond(), 100) << "nothing is paid before the answer";
  // 100 diamonds less the price of 40 leave 60. The same answer also stores the bats as owned and
  // equipped, takes the equipped mark off the bare fists and makes the bats the chosen card.
  Accept();
  EXPECT_EQ(P::Diamond(), 60);
  EXPECT_TRUE(P::HasShopItem(LoadingItem::Weapon, kTwinBats));
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Weapon), kTwinBats);
  EXPECT_TRUE(Equipped(Equip("Weapons", kTwinBats)));
  EXPECT_FALSE(Equipped(Equip("Weapons", 0)));
  EXPECT_EQ(Grid("Weapons")->currentChosen.Get(), Card("Weapons", kTwinBats));
  EXPECT_EQ(Find(std::string(kShop) + "/Body/Weapons/Showroom/Name")->GetComponent<engine::Text>()->text(),
            "Twin Bats");
  // The showroom gives the bonus in words and the card in short form; both must say 30 percent for
  // the same weapon.
  EXPECT_EQ(Find(std::string(kShop) + "/Body/Weapons/Showroom/Main Stat/Text")->GetComponent<engine::Text>()->text(),
            "Increases 30% of player's base damage");
  // What the bats really hit for (the bat's damage scale of 1.3 in the weapon tuning), in each hand.
  EXPECT_EQ(Card("Weapons", kTwinBats)->textStats->text(), "+30% damage, 2 hands");
  EXPECT_EQ(Card("Weapons", kKnife)->textStats->text(), "+15% damage, 1 hand");
  EXPECT_EQ(Card("Weapons", 0)->textStats->text(), "No bonus");

  // Owned: the button equips, without a question or a charge.
  TapCard("Weapons", 0, "States/Equip");
  // As long as the wait after Buy, so a pop-up would have had time to open if the button still
  // asked.
  rt.RunSeconds(0.5);
  EXPECT_FALSE(ConfirmOpen());
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Weapon), 0);
  EXPECT_EQ(P::Diamond(), 60);
}

TEST_F(Shop, TheBalanceCheckAsksToPayOrSendsToTheCurrencyTab) {
  struct Case {
    const char* what;
    Currency currency;
    int balance;
    const char* tab;
    int id;
    std::string message;
    int page;  // currency page "Yes" lands on; -1: it pays
  };
  // Covers both sides of the limit: 300 gold for a price of 300 is enough and leaves 0, while 299
  // brings the shortage message and costs nothing.
  const Case cases[] = {
      {"gold equal to the price", Currency::Gold, 300, "Weapons", kKnife, "You will lose 300 Gold", -1},
      {"one gold short", Currency::Gold, 299, "Weapons", kKnife,
       "It costs 300 Gold.\nYou don't have enough Gold.\nGo to shop?", 0},
      {"one diamond short", Currency::Diamond, 39, "Weapons", kTwinBats,
       "It costs 40 Diamond.\nYou don't have enough Diamond.\nGo to shop?", 1},
      {"a skin's gold price", Currency::Gold, 999, "Skins", kNinja,
       "It costs 1000 Gold.\nYou don't have enough Gold.\nGo to shop?", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the shop opens, and only for the currency under test.
    P::SetCurrency(c.currency, c.balance);
    OpenShop();
    OpenTab(c.tab);
    TapCard(c.tab, c.id, "States/Buy");
    rt.RunSeconds(0.5);
    ASSERT_TRUE(ConfirmOpen());
    EXPECT_EQ(ConfirmText(), c.message);
    Accept();
    // Only the first row pays, and it buys a weapon, which is why the weapon type is fixed in this
    // branch.
    if (c.page < 0) {
      EXPECT_EQ(P::GetCurrency(c.currency), 0);
      EXPECT_TRUE(P::HasShopItem(LoadingItem::Weapon, c.id));
    } else {
      EXPECT_EQ(P::GetCurrency(c.currency), c.balance) << "nothing paid";
      EXPECT_EQ(Top(), "Shop");
      EXPECT_EQ(brawlix::ShopTabInfoLoad::Instance()->CurrentTab(), static_cast<int>(brawlix::ShopTab::Currency));
      EXPECT_TRUE(Find(std::string(kShop) + "/Body/Currency")->activeSelf());
      EXPECT_EQ(Grid("Currency")->currentPage(), c.page);
      // Missing gold leads to page 0, where packs are bought with diamonds. Missing diamonds lead
      // to page 1, where packs are bought with money.
      const bool giveGold = c.currency == Currency::Gold;
      EXPECT_EQ(Card("Currency", giveGold ? 0 : kDiamondPouch)->info->wayToEarn,
                giveGold ? brawlix::WayToEarn::Diamond : brawlix::WayToEarn::Money)
          << "the page sells the missing currency";
      EXPECT_EQ(Grid("Currency")->PageOf(giveGold ? 0 : kDiamondPouch), c.page);
    }
    // Undoes the case. The knife is used by the first two rows, so without this the second would
    // find it owned and have no Buy button to tap. Loading the menu makes the cards read the
    // profile again.
    P::SetCurrency(c.currency, 0);
    P::SetShopItem(std::string(c.tab) == "Skins" ? LoadingItem::Skin : LoadingItem::Weapon, c.id, true, false);
    P::SetUsedItem(LoadingItem::Weapon, 0);
    LoadMenu();
  }
}

TEST_F(Shop, ASecondTapOnYesWhileThePopUpClosesChargesOnce) {
  struct Case {
    const char* tab;
    int id;
    Currency currency;
    int price;
  };
  for (const Case& c :
       {Case{"Weapons", kKnife, Currency::Gold, 300}, Case{"Power-ups", kShieldPack, Currency::Gold, 200},
        Case{"Power-ups", kPowerBuff, Currency::Diamond, 5}}) {
    SCOPED_TRACE(c.tab + std::to_string(c.id));
    P::SetCurrency(c.currency, 1000);
    // Read before the purchase, because the stock a profile starts with is not zero. For the
    // weapon case the number is not used.
    const int stock = P::GetPowerUpAmount(static_cast<brawlix::PowerUp>(c.id));
    OpenShop();
    OpenTab(c.tab);
    TapCard(c.tab, c.id, "States/Buy");
    rt.RunSeconds(0.5);
    ASSERT_TRUE(ConfirmOpen());
    // Taken while the pop-up stands still. The second tap then lands on the same point while the
    // pop-up is closing, and it must not pay again.
    engine::Vec2 yes = Middle(Find(std::string(kConfirm) + "/Panel/Yes"));
    TapAt(yes);
    TapAt(yes);
    // With 1000 to start, one charge leaves 700 for the knife, 800 for the shield pack and 995 for
    // the power buff. A second charge would show as a lower balance.
    rt.RunSeconds(0.6);
    // A power-up pack priced in diamonds costs diamonds, never gold.
    EXPECT_EQ(P::GetCurrency(c.currency), 1000 - c.price);
    EXPECT_EQ(P::GetCurrency(c.currency == Currency::Gold ? Currency::Diamond : Currency::Gold), 0);
    if (std::string(c.tab) == "Power-ups") {
      EXPECT_EQ(P::GetPowerUpAmount(static_cast<brawlix::PowerUp>(c.id)), stock + 3);
      EXPECT_EQ(Card(c.tab, c.id)
                    ->gameObject()
                    ->transform()
                    ->Find("Remaining")
                    ->gameObject()
                    ->GetComponent<engine::Text>()
                    ->text(),
                "Remaining: " + std::to_string(stock + 3));
    }
    Tap(std::string(kShop) + "/Back");
    rt.RunSeconds(1);
    // The next case expects the other currency to be 0, so the gold left from the shield pack must
    // be gone before the pack priced in diamonds is bought.
    P::SetCurrency(c.currency, 0);
  }
}

TEST_F(Shop, AnItemEarnedByAdsIsGrantedAtTheLastAdAndTheCountSurvivesARestart) {
  OpenShop();
  EXPECT_EQ(Card("Weapons", kKnife)->adsAmountTxt->text(), "0/3");
  for (int n = 1; n <= 2; ++n) {
    TapCard("Weapons", kKnife, "Ads");
    // Covers the scripted 0.1 s reply of the ad, after which the card shows the new count.
    rt.RunSeconds(1);
    EXPECT_EQ(Card("Weapons", kKnife)->adsAmountTxt->text(), std::to_string(n) + "/3");
  }
  EXPECT_FALSE(P::HasShopItem(LoadingItem::Weapon, kKnife));
  // The game starts again half way.
  engine::SceneManager::LoadScene("Menu");
  // Only the scene is loaded again. The profile stays, so the 2/3 on the new card can only come
  // from the stored count.
  rt.RunSeconds(1);
  OpenShop();
  EXPECT_EQ(Card("Weapons", kKnife)->adsAmountTxt->text(), "2/3");
  TapCard("Weapons", kKnife, "Ads");
  rt.RunSeconds(1);
  // The third ad gives the knife and equips it without a visit to the pop-up.
  EXPECT_TRUE(P::HasShopItem(LoadingItem::Weapon, kKnife));
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Weapon), kKnife);
  EXPECT_TRUE(Equipped(Equip("Weapons", kKnife)));
  EXPECT_EQ(Card("Weapons", kKnife)->adsAmountTxt->text(), "0/3") << "the count starts over";
  EXPECT_EQ(P::Gold(), 0) << "ads pay nothing";
}

TEST_F(Shop, AStorePackIsGrantedOnlyByTheStoresSuccessAndOnce) {
  struct Case {
    ServiceReply store;
    int diamonds;
  };
  // A running total over the cases, as the balance is not reset between them: 0 after the
  // cancelled purchase, 0 after the failed one, 50 after the late success and 100 after the one
  // reported twice.
  int expected = 0;
  for (const Case& c : {Case{ServiceReply::Cancel, 0}, Case{ServiceReply::Fail, 0}, Case{ServiceReply::Late, 50},
                        Case{ServiceReply::Twice, 50}}) {
    SCOPED_TRACE(brawlix::ServiceReplyName(c.store));
    // Each case needs its own store reply, so the services are replaced before the shop is opened.
    StartServices(ServiceReply::Answer, c.store);
    OpenShop();
    OpenTab("Currency");
    TapCard("Currency", kDiamondPouch, "States/Buy");
    EXPECT_FALSE(ConfirmOpen()) << "a store purchase asks the store, not the pop-up";
    // The tap takes less than the 0.1 s the store waits, so the balance must still be the old one.
    EXPECT_EQ(P::Diamond(), expected) << "not before the store answers";
    if (c.store == ServiceReply::Late) {
      // The store answers once the player has left: the pack is still paid.
      Tap(std::string(kShop) + "/Back");
      engine::SceneManager::LoadScene("Menu");
    }
    // Runs after the scene change in the late case, so the reply arrives when the shop that asked
    // for it is gone, and it still has to pay.
    rt.RunSeconds(2);
    expected += c.diamonds;
    EXPECT_EQ(P::Diamond(), expected);
    // The next round starts with the Shop button on the main screen. The late case is already
    // there through its scene load, the others have to go back.
    if (c.store != ServiceReply::Late) {
      Tap(std::string(kShop) + "/Back");
      rt.RunSeconds(1);
    } else {
      rt.RunSeconds(1);
    }
  }
}

TEST_F(Shop, TheStarterPackIsSoldOnceAndARedeliveredSuccessPaysOnce) {
  // The store reports the success twice, so 500 gold and not 1000 shows that the second report is
  // ignored.
  StartServices(ServiceReply::Answer, ServiceReply::Twice);
  P::SetShopItem(LoadingItem::Skin, 4, true, true);  // its skin owned already: the rest still comes
  LoadMenu();
  OpenShop();
  OpenTab("Currency");
  const std::string offer = std::string(kShop) + "/Body/Currency/Offers/Starter Pack/States/";
  EXPECT_TRUE(Find(offer + "Buy")->activeSelf());
  Tap(offer + "Buy");
  rt.RunSeconds(3);
  EXPECT_EQ(P::Gold(), 500);
  // True means that the pack is still on offer, so it turns false with the purchase.
  EXPECT_FALSE(P::HasStarterPack());
  EXPECT_TRUE(P::HasShopItem(LoadingItem::Weapon, 7));
  EXPECT_TRUE(Find(offer + "Bought")->activeSelf());
  EXPECT_FALSE(Find(offer + "Buy")->activeSelf());
  // The sword it gave can be equipped from its card at once.
  OpenTab("Weapons");
  // The card was not loaded anew: it has to change to the Equip button through the purchase alone.
  EXPECT_TRUE(Showing(Card("Weapons", 7), static_cast<int>(EquipableItem::HiddenIndex::EquipButton)));
  TapCard("Weapons", 7, "States/Equip");
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Weapon), 7);

  // Asked again (a stale button), it is not sold again.
  OpenTab("Currency");
  // Called directly, because the Buy button is hidden by now and cannot be tapped.
  Find(std::string(kShop) + "/Body/Currency/Offers")->GetComponent<brawlix::OfferController>()->BuyStarterPack();
  rt.RunSeconds(3);
  EXPECT_EQ(P::Gold(), 500);
  // After a restart the card shows it bought.
  LoadMenu();
  OpenShop();
  // The menu and its cards were made again, so this state comes from the profile and not from the
  // earlier purchase on screen.
  EXPECT_TRUE(Find(offer + "Bought")->activeSelf());
}

TEST_F(Shop, ThePaneSitsPerScreenAndATapOnABalanceOpensItsCurrencyPage) {
  // The pane's own table of anchors (the menu scene may author one place for all of them).
  auto* fresh = engine::GameObject::Create("Pane")->AddComponent<brawlix::CurrencyPane>();
  struct Case {
    MenuScreenName screen;
    bool shown;
    engine::Vec2 anchor;
  };
  // The last four rows have no place in the pane's table. Their anchor is left empty and is not
  // compared.
  const Case cases[] = {{MenuScreenName::Main, true, {0.95f, 0.93f}},
                        {MenuScreenName::Shop, true, {0.98f, 0.855f}},
                        {MenuScreenName::SelectChapter, true, {0.98f, 0.846f}},
                        {MenuScreenName::SelectLevel, true, {1, 0.93f}},
                        {MenuScreenName::DailyReward, true, {0.95f, 0.93f}},
                        {MenuScreenName::LuckyWheel, true, {1, 0.93f}},
                        {MenuScreenName::NotInMenuButShowCurrency, true, {1, 0.93f}},
                        {MenuScreenName::NotInMenuButShowBoth, true, {1, 0.93f}},
                        {MenuScreenName::ConfirmPopUp, false, {}},
                        {MenuScreenName::MissionPopUp, false, {}},
                        {MenuScreenName::NotInMenu, false, {}},
                        {MenuScreenName::NotInMenuButShowBannerAds, false, {}}};
  brawlix::CurrencyPane* pane = brawlix::CurrencyPane::Instance();
  ASSERT_NE(pane, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(brawlix::MenuScreenNameText(c.screen));
    // A screen without an entry in the map is one on which the pane is hidden, so the map decides
    // both place and visibility.
    EXPECT_EQ(fresh->anchorMap.count(c.screen) != 0, c.shown);
    if (c.shown) {
      EXPECT_EQ(fresh->anchorMap.at(c.screen), c.anchor);
    }
    // The menu's pane: shown where the table has the screen, hidden on the pop-ups and elsewhere.
    pane->Relocate(c.screen);
    // Relocate has to switch the pane on again as well as off, since shown and hidden screens come
    // through the same object.
    EXPECT_EQ(pane->gameObject()->activeSelf(), c.shown);
  }
  // The last row left the pane hidden, and its diamond box has to be on the screen for the tap
  // that follows.
  pane->Relocate(MenuScreenName::Main);
  rt.Frame();
  // From the main screen: the diamond box opens the shop on the diamond page, back goes home.
  Tap("Traveler/Traveling Canvas/Currency Pane/Diamond");
  rt.RunSeconds(1);
  ASSERT_EQ(Top(), "Shop");
  EXPECT_EQ(brawlix::ShopTabInfoLoad::Instance()->CurrentTab(), static_cast<int>(brawlix::ShopTab::Currency));
  EXPECT_EQ(Grid("Currency")->currentPage(), 1);
  // The shop has two back buttons and shows one of them: Back when it was opened from the main
  // screen, Previous when it was opened over the chapters.
  EXPECT_TRUE(Find(std::string(kShop) + "/Back")->activeSelf());
  EXPECT_FALSE(Find(std::string(kShop) + "/Previous")->activeSelf());
  // Over the chapter screen: the gold box, and back returns to the chapters.
  Tap(std::string(kShop) + "/Back");
  rt.RunSeconds(1);
  Tap("Menu Canvas/Main/Story");
  rt.RunSeconds(1);
  Tap("Traveler/Traveling Canvas/Currency Pane/Gold");
  rt.RunSeconds(1);
  ASSERT_EQ(Top(), "Shop");
  // The gold box leads to page 0 and the diamond box to page 1, the same pages the shortage
  // message leads to.
  EXPECT_EQ(Grid("Currency")->currentPage(), 0);
  EXPECT_TRUE(Find(std::string(kShop) + "/Previous")->activeSelf());
  // The back key presses the back button shown: back to the chapters, not home.
  brawlix::BackAction::Ensure()->Back();
  rt.RunSeconds(1);
  EXPECT_EQ(Top(), "Select Chapter");
}

TEST_F(Shop, ASkinBoughtHereIsWornInTheNextStoryFightWithItsHealth) {
  // Exactly the price, so the balance must end at 0.
  P::SetGold(1000);
  OpenShop();
  OpenTab("Skins");
  TapCard("Skins", kNinja, "States/Buy");
  rt.RunSeconds(0.5);
  EXPECT_EQ(ConfirmText(), "You will lose 1000 Gold");
  Accept();
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Skin), kNinja);
  EXPECT_EQ(P::Gold(), 0);
  Tap(std::string(kShop) + "/Back");
  rt.RunSeconds(1.5);
  // The menu's fighter already wears it; the fight gets that fighter.
  Tap("Menu Canvas/Main/Story");
  // The waits between the taps let the screen or pop-up just opened reach its place, since the
  // next tap goes to a point on it.
  rt.RunSeconds(0.8);
  Tap("Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card");
  rt.RunSeconds(1);
  Tap("Menu Canvas/Select Level/Panel/View/Pages/Level Page/Level");
  rt.RunSeconds(0.8);
  Tap("Menu Canvas/Missions/Panel/Play");
  ASSERT_TRUE(RunUntilScene("Ingame", 5));
  rt.RunSeconds(0.5);
  brawlix::Player* player = brawlix::Player::instance.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->GetComponent<brawlix::SkinCustomer>(), nullptr);
  // The skin's catalogue id is also its value in the StickmanSkin enum, which the cast relies on.
  EXPECT_EQ(player->GetComponent<brawlix::SkinCustomer>()->skin, static_cast<brawlix::StickmanSkin>(kNinja));
  // 1100 is 1000 with the ten percent added, so the bonus must reach the fighter once and not be
  // applied again on the way into the fight.
  EXPECT_EQ(player->MaxHealth(), 1100) << "the Ninja's +10 % health";
}

}  // namespace

namespace {

TEST_F(Shop, APageSwipesToTheNextAndTheArrowsShowWhereThereAreMorePages) {
  OpenShop();
  brawlix::ShopGrid* weapons = Grid("Weapons");
  // 22 divided by 8 is 2.75, rounded up to three pages. Ids 0 to 7 are on page 0, and id 8 is the
  // first on page 1.
  EXPECT_EQ(weapons->GetPageNumber(), 3) << "22 weapons, eight a page";
  EXPECT_EQ(weapons->PageOf(7), 0);
  EXPECT_EQ(weapons->PageOf(8), 1);
  engine::Vec2 middle = Middle(Find(std::string(kShop) + "/Body/Weapons/Grid"));
  // Dragging to the left brings the next page. The wait lets the page settle before its number and
  // the position of its cards are read.
  Drag(middle, {-40, 0}, 10);
  rt.RunSeconds(1);
  EXPECT_EQ(weapons->currentPage(), 1);
  // The first card of the second page is where the first page's was, and a tap reaches it.
  TapAt(Middle(Card("Weapons", 8)->gameObject()));
  EXPECT_EQ(weapons->currentChosen.Get(), Card("Weapons", 8));
  // Page 1 is the middle one of three, so there is still a page to go to. The power-ups fit on one
  // page and show no such arrow.
  EXPECT_TRUE(Find(std::string(kShop) + "/Body/Weapons/Next")->activeSelf());
  OpenTab("Power-ups");
  EXPECT_EQ(Grid("Power-ups")->GetPageNumber(), 1);
  EXPECT_FALSE(Find(std::string(kShop) + "/Body/Power-ups/Next")->activeSelf());
}

TEST_F(Shop, AWeaponWonFromACardShowsOwnedAndEquips) {
  // What the win screen's card stores for a weapon prize.
  P::SetShopItem(LoadingItem::Weapon, 9, true, true);
  // The prize was written to the profile after the fixture had loaded the menu, so the menu is
  // loaded again to build its cards from the new state.
  LoadMenu();
  OpenShop();
  EquipableItem* trident = Equip("Weapons", 9);
  // An owned weapon that is not in use shows Equip in place of Buy, and after the tap it shows the
  // equipped mark.
  EXPECT_TRUE(Showing(trident, static_cast<int>(EquipableItem::HiddenIndex::EquipButton)));
  EXPECT_FALSE(Showing(trident, static_cast<int>(EquipableItem::HiddenIndex::BuyButton)));
  TapCard("Weapons", 9, "States/Equip");
  EXPECT_EQ(P::GetUsedItem(LoadingItem::Weapon), 9);
  EXPECT_TRUE(Equipped(trident));
  // Home: the menu's fighter holds it.
  Tap(std::string(kShop) + "/Back");
  rt.RunSeconds(1.5);
  // Looked up after the return to the main menu, so it is the hand of the fighter that stands
  // there now.
  brawlix::BodyPart* hand = brawlix::Player::instance->GetHand(brawlix::Hand::Right);
  ASSERT_TRUE(hand && hand->weaponAttached);
  // The trident is drawn and fights as the spear-type template.
  EXPECT_EQ(hand->weaponAttached->gameObject()->name(),
            content::WeaponTemplateName(static_cast<int>(brawlix::ShopGridItemEvent::shopInfo.weapons[9].weaponType)));
  // The catalogue keeps the weapon's own name, while the object in the hand carries the name of
  // the template for its weapon type.
  EXPECT_EQ(brawlix::ShopGridItemEvent::shopInfo.weapons[9].name, "Trident");
}

TEST_F(Shop, TheLoseScreenLeadsBackIntoTheShopOrAFreshSurvivalRun) {
  // The order matters: the Shop round ends on the main menu, where the next round needs the
  // Survival button, while the Survival round ends in a fight.
  for (const char* button : {"Shop", "Survival"}) {
    SCOPED_TRACE(button);
    Tap("Menu Canvas/Main/Survival");
    ASSERT_TRUE(RunUntilScene("Ingame", 5));
    rt.RunSeconds(0.5);
    auto* screens = brawlix::UIScreenManager::Instance();
    // Opens the lose screen directly, so the test does not depend on how a fight goes.
    brawlix::UIScreenEvent::Instance()->OnOpenClick(screens->GetScreen(brawlix::IngameScreenName::EndgameLose));
    rt.RunSeconds(1.5);
    Tap(std::string("Ingame Screens/Endgame Lose/Panel/") + button);
    // Both buttons pass through the menu scene. Shop stops there and opens the shop, Survival goes
    // on to a new fight without another tap.
    ASSERT_TRUE(RunUntilScene("Menu", 5));
    if (std::string(button) == "Shop") {
      rt.RunSeconds(2);
      EXPECT_EQ(Top(), "Shop");
      // Coming from the lose screen the shop opens on the weapons, not on the currency tab that a
      // tap on a balance leads to.
      EXPECT_EQ(brawlix::ShopTabInfoLoad::Instance()->CurrentTab(), static_cast<int>(brawlix::ShopTab::Weapon));
      Tap(std::string(kShop) + "/Back");
      rt.RunSeconds(1);
    } else {
      EXPECT_TRUE(RunUntilScene("Ingame", 5)) << "straight into survival";
      EXPECT_EQ(brawlix::LevelController::currentMode, brawlix::GameMode::Survival);
    }
  }
}

}  // namespace
