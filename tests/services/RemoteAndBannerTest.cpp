/*
 * Checks what the services do with answers from the network: the connection probe that drives the
 * banner strip, and the remote values that set the rating prize, the cross-promotion and the ad
 * interval. Each test scripts the replies, starts or restarts the services, and reads the result
 * from components, stored settings and the log. Failed and late answers are covered as well, and
 * these must leave the current state as it was.
 */
#include "ServicesFixture.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "services/PromotionManager.h"
#include "services/ShowBanner.h"

using brawlix::ServiceReply;
using brawlix::ServiceScript;

namespace {

class RemoteAndBannerTest : public ServicesWorld {
 protected:
  brawlix::ShowBanner* MakeShowBanner() {
    auto* strip = engine::GameObject::Create("Panel Black");
    // The strip starts hidden, so finding it active later proves that the component switched it
    // on.
    strip->SetActive(false);
    auto* sb = engine::GameObject::Create("Show Banner")->AddComponent<brawlix::ShowBanner>();
    sb->panelBlack = strip;
    return sb;
  }
};

TEST_F(RemoteAndBannerTest, OfflineTheStripAndBannerHideOnlineTheStripFollowsTheBanner) {
  Start();  // unscripted: the probe reports offline
  bridge->ShowBannerAd();
  brawlix::ShowBanner* sb = MakeShowBanner();
  RunReal(1);
  EXPECT_TRUE(log.Contains("Check Banner"));
  EXPECT_FALSE(brawlix::ShowBanner::IsOnline());
  EXPECT_FALSE(Ads().BannerVisible());
  EXPECT_FALSE(sb->panelBlack->activeSelf());

  ServiceScript online;
  online.Set("web.probe", ServiceReply::Answer);
  // Restarting with a probe that answers moves the same test from offline to online; the component
  // is then made anew to probe again.
  Restart(online);
  bridge->HideBannerAd();  // a screen without the banner
  sb = MakeShowBanner();
  RunReal(1);
  EXPECT_TRUE(brawlix::ShowBanner::IsOnline());
  EXPECT_FALSE(sb->panelBlack->activeSelf()) << "connected, but this screen has no banner";
  bridge->ShowBannerAd();
  // No frame runs between the request and this check, so the strip has to follow the banner within
  // the call itself.
  EXPECT_TRUE(sb->panelBlack->activeSelf());
  EXPECT_TRUE(Ads().BannerVisible());
}

TEST_F(RemoteAndBannerTest, AProbeAnsweringAfterItsSceneIsGoneIsDropped) {
  ServiceScript script;
  script.Set("web.probe", ServiceReply::Late);
  Start(script);
  MakeShowBanner();
  // One frame lets the component send its probe; the scene change then destroys it before the late
  // answer comes.
  rt.Frame();
  engine::SceneManager::LoadScene("Services B");
  RunReal(1);  // the answer arrives for a destroyed component: nothing happens, nothing breaks
  EXPECT_EQ(engine::FindObjectOfType<brawlix::ShowBanner>(), nullptr);
}

TEST_F(RemoteAndBannerTest, RemoteValuesSetTheRatingPrizeAndTheCrossPromotion) {
  ServiceScript script;
  script.remoteValues = R"({"Rate_Type": 1, "crosspromotion_url_game": "https://example.com/game",
                            "image_url_game": "https://example.com/pic.png"})";
  script.Set("web.picture", ServiceReply::Answer);
  Start(script);
  EXPECT_TRUE(brawlix::AnalyticsManager::RateUsPrized());
  EXPECT_EQ(publisher->GetConfig("crosspromotion_url_game"), "https://example.com/game");
  EXPECT_EQ(publisher->GetConfig("no such key"), "");
  brawlix::PromotionManager* promo = publisher->promo.Get();
  EXPECT_EQ(promo->position, brawlix::CrossPromotionPosition::BottomLeft);
  EXPECT_TRUE(promo->IsPictureLoaded());
  EXPECT_FALSE(promo->canShow) << "nothing switches the picture on by itself";
  publisher->ShowPromotion();
  auto* button = engine::FindObjectOfType<engine::Button>();
  ASSERT_NE(button, nullptr);
  // Earlier device calls are cleared so that the single entry expected below can only come from
  // this click.
  engine::Device::ClearHistory();
  button->onClick.Invoke();
  ASSERT_EQ(engine::Device::History().size(), 1u);
  EXPECT_EQ(engine::Device::History()[0].url, "https://example.com/game");
  // The click is recorded on both sides, in the bridge's own list and in the analytics service
  // behind it.
  EXPECT_EQ(brawlix::PublisherBridge::LoggedEvents().back(), "click_cross_promotion");
  EXPECT_EQ(Analytics().Events().back(), "click_cross_promotion");
}

TEST_F(RemoteAndBannerTest, WithoutAnalyticsOrRemoteValuesTheStoredSettingsStay) {
  struct Case {
    const char* call;
    ServiceReply reply;
    const char* line;
  } cases[] = {
      {"analytics.init", ServiceReply::Fail, "Could not resolve all analytics dependencies: UnavailableOther"},
      {"remote.fetch", ServiceReply::Fail, "Fetch failed for unknown reason"},
      {"remote.fetch", ServiceReply::Throttled, "Fetch throttled until "},
  };
  // Analytics failing to start must hold back the remote values just as a failed or throttled
  // fetch does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The stored 30 differs from the 5 in the remote values, so applying them by mistake would be
    // noticed.
    brawlix::AdPacing::SetTimeShowAds(30);
    ServiceScript script;
    script.remoteValues = R"({"TimeOffsetShowAds": 5, "Rate_Type": 1})";
    script.Set(c.call, c.reply);
    Restart(script);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_FLOAT_EQ(brawlix::AdPacing::TimeShowAds(), 30);
    EXPECT_FALSE(brawlix::AnalyticsManager::RateUsPrized());
    // Without this, a line logged by one case could satisfy the check of the next.
    log.Clear();
  }
}

}  // namespace
