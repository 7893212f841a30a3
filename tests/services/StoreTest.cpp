#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ServicesFixture.h"
#include "content/ShopCatalog.h"
#include "profile/CurrencyInfo.h"
#include "profile/PlayerPersistentData.h"

using brawlix::InAppPurchaseManager;
using brawlix::ServiceReply;
using brawlix::ServiceScript;

namespace {

const std::string kStarter = InAppPurchaseManager::STARTER_PACK;
const std::string kSpecial = InAppPurchaseManager::SPECIAL_PACK;

// The two counters are kept apart because a purchase can be granted with no screen left to hear of
// it. Indexing a product that was not counted yields 0, so tests can compare with 0 directly.
class StoreTest : public ServicesWorld {
 protected:
  // Counts what each product's success callback and its grant were run for.
  void Buy(const std::string& id) {
    // Needs `publisher`, which is null until Start or the test itself sets it. The id is captured
    // by value because the callback can run frames later.
    publisher->PurchaseIAP(id, std::function<void()>([this, id] { ++callbacks[id]; }));
  }
  // The hook is static, so it can be set before the services exist. Returning false means the
  // product was not granted, which leaves the purchase unconfirmed.
  void GrantById(bool accept = true) {
    InAppPurchaseManager::grantProduct = [this, accept](const std::string& id) {
      ++granted[id];
      return accept;
    };
  }
  std::map<std::string, int> callbacks, granted;
};

// `callbacks` is the expected count for both the screen's callback and the grant. An empty
// `logLine` means no log text is looked for.
struct BuyCase {
  const char* name;
  ServiceReply reply;
  int callbacks;
  const char* logLine;
};

class StorePurchase : public StoreTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StorePurchase, GrantsOnceOnlyWhenItWentThrough) {
  const BuyCase& c = GetParam();
  ServiceScript script;
  script.Set("store.buy", c.reply);
  Start(script);
  GrantById();
  Buy(kStarter);
  // An Inside reply arrives before Buy returns, so the slot is not expected to be taken any more.
  // The other replies need later frames.
  if (c.reply != ServiceReply::Inside) {
    EXPECT_TRUE(iap->IsPurchasing(kStarter));
  }
  RunReal(3);
  EXPECT_EQ(callbacks[kStarter], c.callbacks);
  EXPECT_EQ(granted[kStarter], c.callbacks) << "granted by its product id, once, before the screen hears of it";
  EXPECT_FALSE(iap->IsPurchasing(kStarter)) << "the slot is cleared after use";
  EXPECT_TRUE(Store().Unconfirmed().empty()) << "confirmed once granted; failures leave nothing";
  if (*c.logLine) {
    EXPECT_TRUE(log.Contains(c.logLine));
  }
  // The next purchase of the same product starts afresh.
  callbacks.clear();
  // The script's single step repeats, so this purchase gets the same reply. In the DeliveredTwice
  // case the count must reach 1 again, which fails if the guard against double delivery remembers
  // the product instead of the purchase.
  Buy(kStarter);
  RunReal(3);
  EXPECT_EQ(callbacks[kStarter], c.callbacks);
}

// The last argument turns `name` into the suffix of the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Replies, StorePurchase,
    ::testing::Values(BuyCase{"Success", ServiceReply::Answer, 1, "Purchasing product asynchronously: '"},
                      BuyCase{"Failure", ServiceReply::Fail, 0, "PurchaseFailureReason: PaymentDeclined"},
                      BuyCase{"Cancel", ServiceReply::Cancel, 0, "PurchaseFailureReason: UserCancelled"},
                      BuyCase{"DeliveredTwice", ServiceReply::Twice, 1, "was granted already"},
                      BuyCase{"Synchronous", ServiceReply::Inside, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TwoPurchasesInFlightEachGrantTheirOwnProduct) {
  ServiceScript script;
  // Steps are handed out in the order purchases reach the store: the starter pack takes 1.0 second
  // and the special pack 0.3, so the later purchase is answered first. A mix-up between the two
  // would show in the callbacks.
  script.Set("store.buy", {{ServiceReply::Answer, 1.0}, {ServiceReply::Answer, 0.3}});
  Start(script);
  Buy(kStarter);
  Buy(kStarter);  // a second tap while the first is on its way is refused, not doubled
  Buy(kSpecial);
  RunReal(3);
  EXPECT_EQ(callbacks[kStarter], 1);
  EXPECT_EQ(callbacks[kSpecial], 1);
  EXPECT_EQ(Store().PurchasesStarted(), 2);
  EXPECT_TRUE(log.Contains("is already in progress"));
}

TEST_F(StoreTest, APurchaseBeforeTheStoreIsReadyGrantsNothing) {
  ServiceScript script;
  script.Set("store.init", ServiceReply::Answer, 5);
  script.Set("store.buy", ServiceReply::Inside);
  // Start is not used because it runs two seconds before returning; here the purchase comes at
  // once. Only `publisher` is set, so the fixture's other pointers stay null.
  brawlix::Services::UseLocal(script);
  brawlix::ServiceHost::Ensure();
  publisher = brawlix::PublisherBridge::Instance();
  Buy(kStarter);
  // Runs past the store's five-second start, so a purchase that had merely been queued would show
  // up below.
  RunReal(6);
  EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_EQ(callbacks[kStarter], 0);
  EXPECT_EQ(Store().PurchasesStarted(), 0);
}

TEST_F(StoreTest, APurchaseDeliveredAfterItsScreenIsGoneIsGrantedById) {
  ServiceScript script;
  // The late reply leaves time for the scene to change first. The grant goes by product id and so
  // does not depend on the screen that asked.
  script.Set("store.buy", ServiceReply::Late);
  Start(script);
  GrantById();
  Buy(kSpecial);
  engine::SceneManager::LoadScene("Services B");
  RunReal(2);
  EXPECT_EQ(callbacks[kSpecial], 0);
  EXPECT_EQ(granted[kSpecial], 1);
  EXPECT_TRUE(Store().Unconfirmed().empty());
}

// The game was killed after paying: the store delivers the purchase at the next start, until it is
// granted; then never again.
TEST_F(StoreTest, APurchasePendingAtStartIsGrantedThenAndOnlyOnce) {
  // The process id keeps test processes running side by side out of each other's ledger.
  const auto dir = std::filesystem::temp_directory_path() / ("brawlix-store-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  brawlix::LocalServiceOptions options;
  options.dataDirectory = dir.string();
  ServiceScript killed;
  killed.pendingPurchases = {kStarter};

  // Must come before Start, which already delivers the pending purchase.
  GrantById(false);  // nothing can grant it this time (the shop has not wired its grants)
  Start(killed, options);
  EXPECT_EQ(granted[kStarter], 1);
  EXPECT_EQ(Store().Unconfirmed().size(), 1u) << "not granted: not confirmed";

  GrantById(true);
  // The empty script holds no pending purchase, so this delivery can come only from the ledger in
  // the data directory.
  Restart({}, options);  // the next start, same ledger file

  // Counts calls of the hook, not successes: one refused and one accepted.
  EXPECT_EQ(granted[kStarter], 2);
  EXPECT_TRUE(Store().Unconfirmed().empty());

  Restart({}, options);
  EXPECT_EQ(granted[kStarter], 2) << "confirmed: not delivered again";
  std::filesystem::remove_all(dir);
}

TEST_F(StoreTest, ACorruptLedgerIsSetAsideNamingTheFileAndField) {
  const auto dir = std::filesystem::temp_directory_path() / ("brawlix-ledger-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "store-ledger.json";
  {
    // The enclosing block closes the stream, so the text is on disk before UseLocal reads it.
    std::ofstream out(file);
    out << R"({"unconfirmed": [{"productId": 5}]})";
  }
  brawlix::LocalServiceOptions options;
  options.dataDirectory = dir.string();
  // Creating the local services is enough to read the ledger; no frame has to run.
  brawlix::Services::UseLocal(ServiceScript{}, options);
  EXPECT_TRUE(log.Contains(file.string() + ": unconfirmed[0]: needs text productId and transactionId"));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt")) << "kept, never overwritten";
  // A second damaged ledger is kept beside the first, not over it.
  {
    std::ofstream out(file);
    out << "not json";
  }
  brawlix::Services::UseLocal(ServiceScript{}, options);
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-2"));
  std::ifstream first(file.string() + ".corrupt");
  // Compares the whole text, which shows that the second damaged file did not replace the first.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), R"({"unconfirmed": [{"productId": 5}]})");
  std::filesystem::remove_all(dir);
}

TEST_F(StoreTest, RestoreIsOnlyForApplePlatforms) {
  Start();
  publisher->RestorePurchase();
  EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
}

}  // namespace

namespace {

// The shipped grants, through the shipped catalogue: what a purchase nobody waited for gives.
class GrantTest : public StoreTest {
 protected:
  // GrantById is not called in this class, as it would replace the grants the catalogue wires.
  void SetUp() override {
    StoreTest::SetUp();
    content::EnsureShopCatalog();
  }
};

TEST_F(GrantTest, PurchasesDeliveredAtStartGiveWhatTheirProductsSell) {
  using brawlix::PlayerPersistentData;
  const std::string diamonds = brawlix::CurrencyInfo::IAPKey("Diamond Pack", 4.99f);
  const std::string noAds = brawlix::CurrencyInfo::IAPKey("No Ads", 2.99f);
  ServiceScript killed;
  killed.pendingPurchases = {kStarter, diamonds, noAds};
  // Read before Start, which delivers the purchases. Comparing differences keeps the test
  // independent of the opening balance.
  const int gold = PlayerPersistentData::Gold(), gems = PlayerPersistentData::Diamond();
  Start(killed);
  EXPECT_EQ(PlayerPersistentData::Gold(), gold + 500);
  EXPECT_TRUE(PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Skin, 4));
  EXPECT_TRUE(PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Weapon, 7));
  // False after the pack was bought, so this does not tell whether the player owns it.
  EXPECT_FALSE(PlayerPersistentData::HasStarterPack());
  EXPECT_EQ(PlayerPersistentData::Diamond(), gems + 300);
  EXPECT_EQ(brawlix::PublisherBridge::CanShowAd(), 0);
  EXPECT_TRUE(Store().Unconfirmed().empty());
  const auto& events = brawlix::PublisherBridge::LoggedEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "buy_starter_offer"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "buy_no_ads"), events.end());
  // The catalogue's products are on sale in the store.
  EXPECT_NE(Store().WithId(diamonds), nullptr);
}

// A purchase a screen waits for pays what the product sells (the screen's callback only shows it),
// and the store sending the same success twice pays once.
TEST_F(GrantTest, AScreensPurchasePaysOnceEvenWhenTheStoreSendsItTwice) {
  using brawlix::PlayerPersistentData;
  ServiceScript script;
  script.Set("store.buy", ServiceReply::Twice);
  Start(script);
  const int gold = PlayerPersistentData::Gold();
  Buy(kStarter);
  RunReal(3);
  EXPECT_EQ(callbacks[kStarter], 1);
  // Paying for both deliveries would give 1000.
  EXPECT_EQ(PlayerPersistentData::Gold(), gold + 500);
  EXPECT_TRUE(PlayerPersistentData::HasShopItem(brawlix::LoadingItem::Skin, 4));
  EXPECT_TRUE(Store().Unconfirmed().empty());
}

}  // namespace
