/*
 * Builds a small shop screen and a pop-up from real UI objects and taps them through the event
 * system, to follow a rewarded offer when no ad is available. The tap goes from the offer button
 * to the bridge, which opens the pop-up found through TravelerRefs instead of running a callback.
 * The back button must then close that pop-up and nothing else.
 */
#include "ServicesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/TravelerRefs.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"

namespace {

// A screen with a rewarded offer, the reward-failed pop-up and its back button, tapped through the
// real event system on a headless run whose ad service never has an ad.
class RewardFailedTest : public ServicesWorld {
 protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    // A fixed screen size keeps the tap positions the same on every run, with no real window to
    // take them from.
    engine::UiSystem::Ensure().PinScreenSize({1920, 1080});
    events = engine::EventSystem::Ensure();
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    auto* manager = engine::GameObject::Create("Screens")->AddComponent<brawlix::UIScreenManager>();
    shop = Box("Shop", canvas->transform(), {0, 0}, {1920, 1080})->gameObject()->AddComponent<brawlix::UIScreen>();
    shop->OnOpened();
    manager->Add(shop);
    offer = Box("Watch Ad", shop->transform(), {0, -200}, {400, 120})->gameObject()->AddComponent<engine::Button>();
    // All three callbacks raise one counter, so any of them running, even the start step, breaks
    // the final check.
    offer->onClick +=
        [this] { bridge->ShowRewardedAd([this] { ++outcomes; }, [this] { ++outcomes; }, [this] { ++outcomes; }); };
    popUp =
        Box("Reward Failed", canvas->transform(), {0, 0}, {900, 600})->gameObject()->AddComponent<brawlix::UIScreen>();
    back = Box("Back Button", popUp->transform(), {0, -200}, {300, 100})->gameObject()->AddComponent<engine::Button>();
    // Stands for a listener already on the button, which opening the pop-up has to remove; if it
    // stayed, the tap would count here.
    back->onClick += [this] { ++oldBackListener; };
    popUp->gameObject()->SetActive(false);
    auto* refs = engine::GameObject::Create("Refs")->AddComponent<brawlix::TravelerRefs>();
    refs->rewardFailedPopUp = popUp;
  }

  static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vec2 centre,
                                    engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    rt->gameObject()->AddComponent<engine::Image>();
    return rt;
  }
  // Layout is brought up to date first, because the click is aimed at the centre of the
  // component's current rectangle. The frame afterwards lets the event system handle the injected
  // click.
  void Tap(engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    events->InjectClick(engine::RectTransform::Of(c->gameObject())->GetWorldRect().center());
    rt.Frame();
  }

  engine::EventSystem* events = nullptr;
  brawlix::UIScreen* shop = nullptr;
  brawlix::UIScreen* popUp = nullptr;
  engine::Button* offer = nullptr;
  engine::Button* back = nullptr;
  int outcomes = 0, oldBackListener = 0;
};

TEST_F(RewardFailedTest, ATappedOfferWithNoAdOpensThePopUpWhoseBackButtonOnlyClosesIt) {
  brawlix::ServiceScript script;
  script.Set("ads.load_rewarded", brawlix::ServiceReply::Fail);
  Start(script);
  Tap(offer);
  EXPECT_TRUE(log.Contains("Failed Popup"));
  EXPECT_TRUE(popUp->gameObject()->activeSelf());
  EXPECT_EQ(brawlix::UIScreenManager::Instance()->GetCurrent(), popUp);
  // The back button shares its centre with the offer beneath it, so this tap also shows that the
  // pop-up takes the input in front of the shop.
  Tap(back);
  EXPECT_FALSE(popUp->gameObject()->activeSelf());
  EXPECT_EQ(brawlix::UIScreenManager::Instance()->GetCurrent(), shop) << "only the pop-up closed";
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_EQ(oldBackListener, 0) << "the back button's old listeners were removed";
  // 70 seconds take in the retries after 2, 4, 8, 16 and 32 seconds, 62 in total, so later load
  // attempts must not grant anything either.
  RunReal(70);
  EXPECT_EQ(outcomes, 0) << "nothing granted, nothing started";
}

}  // namespace
