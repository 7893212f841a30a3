// The window's placeholders, driven as the player would: the full-screen ad's countdown, its close
// and early close, the banner strip and the store's confirmation dialog.
#include "ServicesFixture.h"
#include "services/AdPlaceholder.h"
#include "services/BannerStrip.h"
#include "services/StoreDialog.h"

namespace {

class WindowedServicesTest : public ServicesWorld {
 protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    brawlix::LocalServiceOptions options;
    options.windowed = true;
    Start({}, options);
  }
};

TEST_F(WindowedServicesTest, TheRewardComesOnlyAfterTheCountdownAndTheEarlyCloseGivesNone) {
  struct Case {
    double watch;
    bool early;
    int completed, failed;
  } cases[] = {{6, false, 1, 0}, {2, true, 0, 1}, {2, false, 0, 0}, {6, true, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "watch " << c.watch << (c.early ? " early close" : " close"));
    RunReal(1);  // the next rewarded ad has loaded
    int completed = 0, failed = 0;
    engine::Time::SetTimeScale(0);  // the game pauses behind the ad; the countdown runs in real time
    bridge->ShowRewardedAd([&] { ++completed; }, nullptr, [&] { ++failed; });
    brawlix::AdPlaceholder* ad = Ads().Placeholder();
    ASSERT_NE(ad, nullptr);
    RunReal(c.watch);
    if (c.early)
      ad->CloseEarly();
    else
      ad->Close();  // does nothing before the countdown is over
    RunReal(2);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(failed, c.failed);
    if (!c.early && c.watch < brawlix::AdPlaceholder::kRewardedSeconds) {
      ASSERT_NE(Ads().Placeholder(), nullptr) << "still up";
      Ads().Placeholder()->CloseEarly();
      RunReal(2);
      EXPECT_EQ(failed, 1);
    }
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(WindowedServicesTest, TheBannerStripShowsWhileTheBannerIsUp) {
  bridge->ShowBannerAd();
  auto* strip = engine::FindObjectOfType<brawlix::BannerStrip>(true);
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->shown());
  bridge->HideBannerAd();
  EXPECT_FALSE(strip->shown());
}

TEST_F(WindowedServicesTest, TheStoreDialogBuysOrCancels) {
  int bought = 0;
  for (bool buy : {false, true}) {
    publisher->PurchaseIAP(brawlix::InAppPurchaseManager::SPECIAL_PACK, std::function<void()>([&] { ++bought; }));
    rt.Frame();
    auto* dialog = engine::FindObjectOfType<brawlix::StoreDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->productId(), brawlix::InAppPurchaseManager::SPECIAL_PACK);
    buy ? dialog->Buy() : dialog->Cancel();
    RunReal(1);
    EXPECT_EQ(bought, buy ? 1 : 0);
    EXPECT_EQ(engine::FindObjectOfType<brawlix::StoreDialog>(), nullptr);
  }
  EXPECT_TRUE(log.Contains("PurchaseFailureReason: UserCancelled"));
  EXPECT_TRUE(Store().Unconfirmed().empty());
}

}  // namespace
