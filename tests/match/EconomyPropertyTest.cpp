// Random sequences of everything that pays or charges (wins with their card, bonus and x2, losses,
// chapters and levels bought with gold, store purchases, the rating prize, the shop: weapons
// and power-ups bought with gold or diamonds after the confirmation, equipping, earning by ads,
// diamond packs from the store and the two offers; the daily reward and its x2, free and ad spins
// of the wheel, the online reward and its x2), with the local
// services answering at once, twice, late, never or with a failure, and the game restarted
// between steps: the stored profile always equals a plain model of what was earned and spent.
// BRAWLIX_ECONOMY_SEEDS runs more seeds (the longer run uses hundreds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/MenuScene.h"
#include "content/RunSettings.h"
#include "content/ShopCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "fighters/Player.h"
#include "match/CardItem.h"
#include "match/CardOpenEvent.h"
#include "match/LevelController.h"
#include "match/WinGameInfoLoad.h"
#include "menus/ChapterItem.h"
#include "menus/ConfirmInfoLoad.h"
#include "menus/DailyReward.h"
#include "menus/LevelItem.h"
#include "menus/OfferController.h"
#include "menus/OnlineRewardController.h"
#include "menus/RateUsController.h"
#include "menus/ShopGrid.h"
#include "menus/ShopItem.h"
#include "menus/Spin.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"
#include "services/AnalyticsManager.h"
#include "services/InAppPurchaseManager.h"
#include "services/PublisherBridge.h"
#include "services/ServiceHost.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"
#include "services/Services.h"

namespace {

namespace fs = std::filesystem;
using brawlix::Currency;
using brawlix::LevelController;
using brawlix::LoadingItem;
using brawlix::PlayerPersistentData;
using brawlix::ServiceReply;

// The shop's items the steps use, with the shipped catalogue's prices: a weapon for gold that
// three ads also earn, one for diamonds, a power-up pack for gold and one for diamonds, the
// store's smallest diamond pack.
constexpr int kKnife = 1, kKnifePrice = 300, kKnifeAds = 3;
constexpr int kTwinBats = 5, kTwinBatsPrice = 40;
constexpr int kShieldPack = 0, kShieldPackPrice = 200;
constexpr int kBuffPack = 2, kBuffPackPrice = 5;
constexpr int kDiamondPouch = 3, kDiamondPouchAmount = 50;

// What the player should have, kept by the test alone.
struct Model {
  int gold = 0, diamonds = 0;
  bool levelOneWon = false, levelTwoOpen = false, chapterTwo = false, rated = false, starterPack = false;
  bool bestOffer = false, knife = false, twinBats = false;
  int levelsBought = 0;
  int usedWeapon = 0, knifeAds = 0;
  int shields = 3, buffs = 3;
  // Heal and RandomWeapon stocks (3 each to start); shields and buffs above.
  int heals = 3, randomWeapons = 3;
  // The calendar: the day to be paid next and the days (since the test's start) of now and of
  // the last claim.
  int rewardDay = 1, today = 0, lastClaimDay = -1;
  // Hours since the test's start of now and of the last free spin.
  long long hours = 0, lastFreeSpinHour = -100;
  int adSpinsLeft = 5;
  // The online reward: the run's time of the last claim.
  double onlineSince = 0;
};

// What each calendar day pays once: gold, diamonds, power-up and its count.
struct DayPay {
  int gold, diamonds, powerUp, count;
};
constexpr DayPay kDays[7] = {{50, 0, 0, 0}, {0, 0, 1, 1}, {100, 0, 0, 0}, {0, 0, 0, 2},
                             {0, 2, 0, 0},  {0, 0, 2, 2}, {200, 0, 0, 0}};
constexpr int kOnlineGold[6] = {0, 10, 25, 45, 70, 100};

// The calendar day, counted from the start at 23:59, `hours` later.
int DayOf(long long hours) { return static_cast<int>((1439 + 60 * hours) / 1440); }

class Economy : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    dir_ = fs::temp_directory_path() / ("brawlix-economy-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open((dir_ / "profile.db").string()));
    content::Settings() = content::RunSettings{};
    // These play the menus and fights themselves, past the first-run tutorial.
    content::Settings().tutorialDone = true;
    content::RegisterIngame();
    content::RegisterMenuScenes();
    content::EnsureShopCatalog();
    brawlix::AnalyticsManager::SetRateUsPrized(true);
  }
  void TearDown() override {
    LevelController::LoadLevelJson(nullptr, nullptr);
    brawlix::Player::instance = nullptr;
    engine::Time::SetTimeScale(1);
    engine::Clock::UseSystem();
    brawlix::AnalyticsManager::SetRateUsPrized(false);
    brawlix::Services::Reset();
    engine::Prefs::Close();
    fs::remove_all(dir_);
  }

  // The local services answering rewarded ads and purchases as told; the store's ledger is kept
  // beside the profile, so a purchase the game never confirmed comes back at the next start.
  void Services(ServiceReply ads, ServiceReply store) {
    brawlix::ServiceScript script;
    script.Set("ads.show_rewarded", ads, 0.1);
    script.Set("store.buy", store, 0.1);
    // Past the tutorial a win offers an interstitial; none loads here, so the model keeps to rewards.
    script.Set("ads.load_interstitial", ServiceReply::Fail, 0.1);
    brawlix::LocalServiceOptions options;
    options.dataDirectory = dir_.string();
    engine::Destroy(brawlix::ServiceHost::Ensure());
    rt.Frame();
    brawlix::ServiceQueue::Clear();
    brawlix::Services::UseLocal(script, options);
    brawlix::ServiceHost::Ensure();
    rt.RunSeconds(2);
  }

  // The game killed between two steps and started again: only what was committed is read back.
  void Restart() {
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.Frame();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open((dir_ / "profile.db").string()));
  }

  static bool Pays(ServiceReply r) {
    return r == ServiceReply::Answer || r == ServiceReply::Twice || r == ServiceReply::Late;
  }

  // A won level 1 with a gold card; then maybe the card, the bonus ad or the x2 ad.
  void Win(std::mt19937& rng, ServiceReply ads) {
    auto chapter = std::make_shared<brawlix::Chapter>(*content::GetChapter(1));
    chapter->levels.resize(2);
    chapter->levels[0].enemyWaves.clear();
    chapter->levels[0].traps.clear();
    LevelController::LoadLevelJson(std::shared_ptr<const brawlix::Level>(chapter, &chapter->levels[0]), chapter);
    LevelController::currentMode = brawlix::GameMode::Story;
    engine::SceneManager::LoadScene("Ingame");
    rt.Frame();
    LevelController* level = LevelController::Instance();
    ASSERT_TRUE(level && level->cardOpenEvent && level->winGameLoad);
    brawlix::CardOpenEvent* cards = level->cardOpenEvent.Get();
    cards->oddChances = {};
    cards->oddChances[1] = 100;  // 100 gold
    cards->reducedOddChances = cards->oddChances;
    cards->OddChancesLoad(false);
    rt.RunSeconds(2.6);
    ASSERT_TRUE(level->Result().won);
    model.gold += level->Result().gold;
    model.levelOneWon = model.levelTwoOpen = true;

    const int choice = std::uniform_int_distribution<int>(0, 3)(rng);
    if (choice == 0) {
      // Left before picking a card (staying, the countdown would pick one).
      engine::SceneManager::LoadScene(content::kMenuScene);
      rt.RunSeconds(1);
      return;
    }
    cards->ClickAction(nullptr, cards->cardList[0]->selfImg->gameObject());
    rt.RunSeconds(1);
    model.gold += 100;
    if (choice == 2) {
      level->winGameLoad->AdsBonusReward();
      if (Pays(ads)) model.gold += level->Result().gold;
    } else if (choice == 3) {
      cards->AskForDouble(cards->cardList[0].Get());
      if (Pays(ads)) model.gold += 100;
    }
    // Home at once: a late answer comes after the screen is gone.
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(4);
  }

  void BuyChapterTwo() {
    auto* item = engine::GameObject::Create("Chapter")->AddComponent<brawlix::ChapterItem>();
    item->info = content::GetChapter(2);
    const int price = item->Price();
    item->Buy();
    item->Buy();  // a second tap on a stale confirmation
    if (!model.chapterTwo && model.gold >= price) {
      model.gold -= price;
      model.chapterTwo = true;
    }
  }

  void BuyLevel(int id) {
    auto* item = engine::GameObject::Create("Level")->AddComponent<brawlix::LevelItem>();
    brawlix::LevelItem::currentChapterId = 1;
    item->id = id;
    const bool open = PlayerPersistentData::HasLevel(1, id);
    item->Buy();
    item->Buy();
    if (!open && model.gold >= brawlix::LevelItem::LEVEL_PRICE) {
      model.gold -= brawlix::LevelItem::LEVEL_PRICE;
      ++model.levelsBought;
    }
  }

  void BuyStarterPack(ServiceReply store) {
    if (auto* publisher = brawlix::PublisherBridge::Instance())
      publisher->PurchaseIAP(brawlix::InAppPurchaseManager::STARTER_PACK, std::function<void()>([] {}));
    rt.RunSeconds(0.05);
    engine::SceneManager::LoadScene(content::kMenuScene);  // the shop may be left while it is paid
    rt.RunSeconds(3);
    if (Pays(store)) {
      model.gold += 500;
      model.starterPack = true;
    }
  }

  // The shop lives in the menu: a step that ended in a fight goes home first.
  void InMenu() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name() == content::kMenuScene) return;
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(1);
  }
  brawlix::ShopGrid* Grid(LoadingItem kind) {
    InMenu();
    for (auto* g : engine::FindObjectsOfType<brawlix::ShopGrid>(true))
      if (g->loadingItem == kind && g->CardCount() > 0) return g;
    return nullptr;
  }
  // The shop's buy button on the card, then "Yes" twice (the second tap while the pop-up closes).
  void TapBuy(LoadingItem kind, int id) {
    brawlix::ShopGrid* grid = Grid(kind);
    ASSERT_NE(grid, nullptr);
    brawlix::ShopItem* card = grid->GetCard(id);
    ASSERT_NE(card, nullptr);
    engine::Transform* buy = card->transform()->Find("States/Buy");
    engine::Transform* equip = card->transform()->Find("States/Equip");
    engine::GameObject* button = buy && buy->gameObject()->activeSelf() ? buy->gameObject()
                                 : equip                                ? equip->gameObject()
                                                                        : nullptr;
    ASSERT_NE(button, nullptr);
    grid->ClickAction(nullptr, button);
    rt.RunSeconds(0.5);
    if (brawlix::ConfirmInfoLoad* confirm = brawlix::ConfirmInfoLoad::Instance()) {
      engine::Transform* yes = confirm->transform()->Find("Yes");
      ASSERT_NE(yes, nullptr);
      confirm->ClickAction(nullptr, yes->gameObject());
      confirm->ClickAction(nullptr, yes->gameObject());
    }
    rt.RunSeconds(0.6);
  }

  void BuyWeapon(int id, int price, bool diamonds, bool& owned) {
    TapBuy(LoadingItem::Weapon, id);
    int& balance = diamonds ? model.diamonds : model.gold;
    if (owned) {
      model.usedWeapon = id;  // the button equips
    } else if (balance >= price) {
      balance -= price;
      owned = true;
      model.usedWeapon = id;
    }
  }

  void BuyPack(int id, int price, bool diamonds, int& stock) {
    TapBuy(LoadingItem::PowerUp, id);
    int& balance = diamonds ? model.diamonds : model.gold;
    if (balance >= price) {
      balance -= price;
      stock += 3;
    }
  }

  void EquipFists() {
    brawlix::ShopGrid* grid = Grid(LoadingItem::Weapon);
    ASSERT_NE(grid, nullptr);
    grid->Equip(grid->GetCard(0));
    model.usedWeapon = 0;
  }

  // One rewarded ad towards the knife; the third owns and equips it. Left at once: a late answer
  // comes after the shop is gone and still counts.
  void WatchAdForKnife(ServiceReply ads) {
    brawlix::ShopGrid* grid = Grid(LoadingItem::Weapon);
    ASSERT_NE(grid, nullptr);
    grid->WatchAds(grid->GetCard(kKnife));
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(3);
    if (!Pays(ads)) return;
    if (++model.knifeAds == kKnifeAds) {
      model.knifeAds = 0;
      model.knife = true;
      model.usedWeapon = kKnife;
    }
  }

  void BuyDiamondPouch(ServiceReply store) {
    brawlix::ShopGrid* grid = Grid(LoadingItem::Currency);
    ASSERT_NE(grid, nullptr);
    grid->ClickAction(nullptr, grid->GetCard(kDiamondPouch)->transform()->Find("States/Buy")->gameObject());
    rt.RunSeconds(0.05);
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(3);
    if (Pays(store)) model.diamonds += kDiamondPouchAmount;
  }

  void BuyBestOffer(ServiceReply store) {
    InMenu();
    auto* offers = engine::FindObjectOfType<brawlix::OfferController>(true);
    ASSERT_NE(offers, nullptr);
    offers->BuyBestOffer();
    rt.RunSeconds(0.05);
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(3);
    if (Pays(store) && !model.bestOffer) {
      model.gold += 2000;
      model.bestOffer = true;
    }
  }

  void Rate() {
    engine::GameObject::Create("Rate")->AddComponent<brawlix::RateUsController>()->Rate();
    if (!model.rated) model.gold += brawlix::RateUsController::RATE_PRIZE;
    model.rated = true;
  }

  void ToMenu() {
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(0.5);
  }

  int& Stock(int powerUp) {
    switch (powerUp) {
      case 0:
        return model.shields;
      case 1:
        return model.heals;
      case 2:
        return model.buffs;
      default:
        return model.randomWeapons;
    }
  }

  void PayDay(int times) {
    const DayPay& d = kDays[model.rewardDay - 1];
    model.gold += d.gold * times;
    model.diamonds += d.diamonds * times;
    Stock(d.powerUp) += d.count * times;
    ++model.rewardDay;
    model.lastClaimDay = model.today;
  }

  // The daily reward's claim, or its x2 with the screen left at once (a late answer then pays
  // without it, and only once).
  void ClaimDaily(bool doubled, ServiceReply ads) {
    ToMenu();
    auto* daily = engine::FindObjectOfType<brawlix::DailyReward>(true);
    ASSERT_NE(daily, nullptr);
    const bool due = model.rewardDay <= 7 && model.lastClaimDay < model.today;
    if (!doubled) {
      daily->Claim();
      daily->Claim();
      if (due) PayDay(1);
      return;
    }
    daily->ClaimX2();
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(4);
    if (due && Pays(ads)) PayDay(2);
  }

  // A spin of the wheel with one slot weighted (so the prize is known); an ad spin leaves the
  // screen at once.
  void SpinWheel(std::mt19937& rng, bool forAd, ServiceReply ads) {
    ToMenu();
    brawlix::Spin* wheel = brawlix::Spin::Instance();
    ASSERT_NE(wheel, nullptr);
    const int fixedSlots[6] = {0, 1, 2, 3, 5, 6};
    const int slot = fixedSlots[std::uniform_int_distribution<int>(0, 5)(rng)];
    wheel->prizes.weights = {};
    wheel->prizes.weights[static_cast<size_t>(slot)] = 1;
    const brawlix::WheelPrize prize = wheel->prizes.slots[static_cast<size_t>(slot)];
    // Every menu start tops the ad spins up while no free spin was used today.
    if (DayOf(model.lastFreeSpinHour) < model.today) model.adSpinsLeft = 5;
    bool paid = false;
    if (!forAd) {
      wheel->SpinStart(false);
      paid = model.hours - model.lastFreeSpinHour >= 8;
      if (paid) model.lastFreeSpinHour = model.hours;
      rt.RunSeconds(1);
    } else {
      wheel->SpinStart(true);
      engine::SceneManager::LoadScene(content::kMenuScene);
      rt.RunSeconds(4);
      paid = model.adSpinsLeft > 0 && Pays(ads);
      if (paid) --model.adSpinsLeft;
    }
    if (!paid) return;
    if (prize.type == brawlix::PrizeType::Gold) model.gold += prize.amount;
    if (prize.type == brawlix::PrizeType::Gem) model.diamonds += prize.amount;
    if (prize.type == brawlix::PrizeType::Item) Stock(prize.itemId) += prize.amount;
  }

  int OnlineOffer(double at) const {
    const int stacks = static_cast<int>(std::min(5.0, std::floor((at - model.onlineSince + 1e-6) / 181)));
    return kOnlineGold[stacks];
  }

  void ClaimOnline(bool doubled, ServiceReply ads) {
    ToMenu();
    auto* online = brawlix::OnlineRewardController::Instance();
    ASSERT_NE(online, nullptr);
    const double now = engine::Time::realtimeSinceStartup();
    if (!doubled || OnlineOffer(now) != OnlineOffer(now + 6)) {
      online->Claim();
      online->Claim();
      if (OnlineOffer(now) > 0) {
        model.gold += OnlineOffer(now);
        model.onlineSince = now;
      }
      return;
    }
    online->ClaimX2();
    engine::SceneManager::LoadScene(content::kMenuScene);
    rt.RunSeconds(4);
    if (OnlineOffer(now) > 0 && Pays(ads)) {
      model.gold += 2 * OnlineOffer(now);
      // The new period starts when the ad answered, a moment the services choose.
      model.onlineSince = brawlix::OnlineRewardController::Stack().periodStart;
    }
  }

  void ExpectStoredEqualsModel(const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(PlayerPersistentData::Gold(), model.gold);
    EXPECT_GE(PlayerPersistentData::Gold(), 0);
    EXPECT_EQ(PlayerPersistentData::Diamond(), model.diamonds);
    EXPECT_EQ(PlayerPersistentData::GetLevelStar(0, 0) > 0, model.levelOneWon);
    EXPECT_EQ(PlayerPersistentData::HasLevel(0, 1), model.levelTwoOpen);
    EXPECT_EQ(PlayerPersistentData::HasChapter(1), model.chapterTwo);
    EXPECT_EQ(PlayerPersistentData::HasRated(), model.rated);
    EXPECT_EQ(PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Skin, 4), model.starterPack);
    EXPECT_EQ(PlayerPersistentData::HasShopItem(LoadingItem::Skin, 7), model.bestOffer);
    EXPECT_EQ(PlayerPersistentData::HasShopItem(LoadingItem::Weapon, 11), model.bestOffer);
    EXPECT_EQ(PlayerPersistentData::HasShopItem(LoadingItem::Weapon, kKnife), model.knife);
    EXPECT_EQ(PlayerPersistentData::HasShopItem(LoadingItem::Weapon, kTwinBats), model.twinBats);
    EXPECT_EQ(PlayerPersistentData::GetUsedItem(LoadingItem::Weapon), model.usedWeapon);
    EXPECT_EQ(PlayerPersistentData::GetShopItemAdsProcess(LoadingItem::Weapon, kKnife), model.knifeAds);
    EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::Shield), model.shields);
    EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::PowerBuff), model.buffs);
    EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::Heal), model.heals);
    EXPECT_EQ(PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::RandomWeapon), model.randomWeapons);
    EXPECT_EQ(PlayerPersistentData::RewardDay(), model.rewardDay);
    EXPECT_EQ(PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Weapon, 13), model.rewardDay > 7);
  }

  engine::Runtime rt;
  fs::path dir_;
  Model model;
};

TEST_F(Economy, RandomPlayWithUnreliableServicesAndRestartsKeepsTheProfileEqualToTheModel) {
  const char* seedsText = std::getenv("BRAWLIX_ECONOMY_SEEDS");
  const int seeds = seedsText ? std::atoi(seedsText) : 3;
  const ServiceReply replies[] = {ServiceReply::Answer, ServiceReply::Twice, ServiceReply::Late,
                                  ServiceReply::Never,  ServiceReply::Fail,  ServiceReply::Cancel};
  engine::LogCapture quiet;
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Prefs::DeleteAll();
    model = Model{};
    engine::Clock::Set(engine::DateTime::FromLocal(2027, 1, 4, 23, 59, 0));
    model.onlineSince = engine::Time::realtimeSinceStartup();
    brawlix::OnlineRewardController::Stack() = brawlix::OnlineStack{};
    brawlix::OnlineRewardController::Stack().periodStart = model.onlineSince;
    std::mt19937 rng(static_cast<unsigned>(seed));
    for (int step = 0; step < 24; ++step) {
      const ServiceReply ads = replies[std::uniform_int_distribution<int>(0, 4)(rng)];
      const ServiceReply store = replies[std::uniform_int_distribution<int>(0, 5)(rng)];
      Services(ads, ServiceReply::Answer);
      const int action = std::uniform_int_distribution<int>(0, 21)(rng);
      std::string what;
      switch (action) {
        case 0:
        case 1:
          what = "win";
          Win(rng, ads);
          break;
        case 2:
          what = "lose";
          {
            auto chapter = std::make_shared<brawlix::Chapter>(*content::GetChapter(1));
            LevelController::LoadLevelJson(std::shared_ptr<const brawlix::Level>(chapter, &chapter->levels[0]),
                                           chapter);
          }
          engine::SceneManager::LoadScene("Ingame");
          rt.Frame();
          if (auto* level = LevelController::Instance()) level->LoseGameShow();
          rt.RunSeconds(1);
          break;
        case 3:
          what = "chapter 2 bought";
          BuyChapterTwo();
          break;
        case 4:
          what = "level bought";
          BuyLevel(std::uniform_int_distribution<int>(1, 5)(rng));
          break;
        case 5:
          what = "starter pack";
          if (model.starterPack) continue;  // sold once
          Services(ads, store);
          BuyStarterPack(store);
          break;
        case 6:
          what = "rated";
          Rate();
          break;
        case 7:
          what = "knife bought or equipped";
          BuyWeapon(kKnife, kKnifePrice, false, model.knife);
          break;
        case 8:
          what = "twin bats bought or equipped";
          BuyWeapon(kTwinBats, kTwinBatsPrice, true, model.twinBats);
          break;
        case 9:
          what = "fists equipped";
          EquipFists();
          break;
        case 10:
          what = "ad for the knife";
          if (model.knife) continue;  // an owned item earns no more ads
          WatchAdForKnife(ads);
          break;
        case 11:
          what = "shield pack";
          BuyPack(kShieldPack, kShieldPackPrice, false, model.shields);
          break;
        case 12:
          what = "buff pack for diamonds";
          BuyPack(kBuffPack, kBuffPackPrice, true, model.buffs);
          break;
        case 13:
          what = "diamond pouch";
          Services(ads, store);
          BuyDiamondPouch(store);
          break;
        case 14:
          what = "best offer";
          if (model.bestOffer) continue;
          Services(ads, store);
          BuyBestOffer(store);
          break;
        case 15:
        case 16:
          what = action == 15 ? "daily claim" : "daily claim x2";
          ClaimDaily(action == 16, ads);
          break;
        case 17:
        case 18:
          what = action == 17 ? "free spin" : "ad spin";
          SpinWheel(rng, action == 18, ads);
          break;
        case 19:
        case 20:
          what = action == 19 ? "online reward" : "online reward x2";
          ClaimOnline(action == 20, ads);
          break;
        case 21: {
          // Time passes on the wall clock: hours, or a new day (the ad spins are topped up at
          // the next menu start while no free spin was used that day).
          const int hours = std::uniform_int_distribution<int>(0, 1)(rng) ? 8 : 24;
          what = std::to_string(hours) + " hours later";
          engine::Clock::Advance(hours * 3600LL);
          model.hours += hours;
          model.today = DayOf(model.hours);
          // The game has run on meanwhile, as far as the online reward can tell.
          const double ran = 181.0 * std::uniform_int_distribution<int>(0, 3)(rng);
          brawlix::OnlineRewardController::Stack().periodStart -= ran;
          model.onlineSince -= ran;
          ToMenu();
          break;
        }
      }
      ExpectStoredEqualsModel("step " + std::to_string(step) + ": " + what);
      if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
        Restart();
        ExpectStoredEqualsModel("restart after step " + std::to_string(step) + ": " + what);
      }
      if (HasFailure()) return;
    }
  }
}

}  // namespace
