/*
 * Builds a canvas scene whose buttons drive the ad and purchase facades, with one status label as
 * the shared output. The handlers look up the service singletons when clicked, so the build itself
 * requests no ad or purchase. ServiceHost and the event system are ensured before any button
 * exists. Two hidden objects, a pop-up and a dark strip, are handed to TravelerRefs and ShowBanner
 * through their public fields, which is how the services' side reaches them.
 */
#include "content/ServicesDemo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/TravelerRefs.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "services/AdMediation.h"
#include "services/AdPacing.h"
#include "services/InAppPurchaseManager.h"
#include "services/PublisherBridge.h"
#include "services/ServiceHost.h"
#include "services/ServiceUi.h"
#include "services/ShowBanner.h"

namespace content {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = brawlix::service_ui;

constexpr Color kBackground = Color::Hex(0x182033);
constexpr Color kBlue = Color::Hex(0x4f8cff);
constexpr Color kGreen = Color::Hex(0x35c98b);
constexpr Color kOrange = Color::Hex(0xffae42);
constexpr Color kGrey = Color::Hex(0x5d6880);

void Build() {
  brawlix::ServiceHost::Ensure();
  engine::EventSystem::Ensure();
  engine::Canvas* canvas = engine::Canvas::Create("Canvas");
  canvas->SetSortingLayerName("UI");
  engine::Transform* root = canvas->transform();
  // Only the demo screen is added to this manager; the pop-up further down is reached through
  // TravelerRefs instead.
  auto* manager = engine::GameObject::Create("Screens")->AddComponent<brawlix::UIScreenManager>();

  auto* screenRt = ui::Node("Demo", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Fill(screenRt, kBackground);
  auto* screen = screenRt->gameObject()->AddComponent<brawlix::UIScreen>();

  manager->Add(screen);
  ui::AddLabel(ui::Node("Title", screenRt->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {1400, 90}),
               "Ads and store", 68, Color::White(), TextAnchor::MiddleCenter, true);
  engine::Text* status =
      ui::AddLabel(ui::Node("Status", screenRt->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150}, {1600, 60}),
                   "tap a button", 34, Color::Hex(0x9aa6c0));
  // Holds the label by raw pointer. Ad and purchase callbacks can fire long after the click, so
  // the label has to outlive any request still in progress.
  auto say = [status](std::string s) { status->SetText(std::move(s)); };

  // One row per button, in top to bottom order; the name serves as both object name and caption.
  struct Entry {
    const char* name;
    Color color;
    std::function<void()> click;
  } entries[] = {
      {"Rewarded ad", kGreen,
       [say] {
         brawlix::AdPacing::Instance()->ShowRewardedAd([say] { say("reward earned"); },
                                                       [say] { say("rewarded ad playing"); },
                                                       [say] { say("closed early: no reward"); });
       }},
      {"Interstitial", kBlue,
       [say] {
         // The return value says whether an ad started, and the status is written after the call
         // returns. The closing message replaces it when the callback comes later.
         bool shown = brawlix::AdPacing::Instance()->ShowInterstitialAd([say] { say("interstitial closed"); });
         say(shown ? "interstitial playing" : "interstitial held back (interval, ad-free or not loaded)");
       }},
      {"Interstitial now", kBlue,
       [say] {
         // Goes straight to the mediation object instead of through AdPacing's own interstitial
         // call, so the refusal text names only a missing ad and not the interval or ad-free
         // state.
         engine::Event<> closed;
         closed += [say] { say("interstitial closed"); };
         bool shown = brawlix::AdPacing::Instance()->adMediation->ShowInterstitial(closed);
         say(shown ? "interstitial playing" : "no interstitial loaded");
       }},
      {"Show banner", kOrange, [] { brawlix::AdPacing::Instance()->ShowBannerAd(); }},
      {"Hide banner", kGrey, [] { brawlix::AdPacing::Instance()->HideBannerAd(); }},
      {"Buy starter pack", kGreen,
       [say] {
         // The callback passed here writes the success line; this handler reports no other
         // outcome.
         brawlix::PublisherBridge::Instance()->PurchaseIAP(
             brawlix::InAppPurchaseManager::STARTER_PACK, std::function<void()>([say] { say("starter pack bought"); }));
       }},
  };
  // Centres step down by 125 with buttons 100 high, leaving gaps of 25: the six rows sit at 250,
  // 125, 0, -125, -250 and -375.
  float y = 250;
  for (auto& e : entries) {
    ui::MakeButton(e.name, screenRt->transform(), {0.5f, 0.5f}, {0, y}, {620, 100}, e.name, e.color, e.click);
    y -= 125;
  }

  // The pop-up for a rewarded offer with no ad, and the dark strip behind the banner.
  auto* popRt = ui::Node("Reward Failed", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 520});
  ui::Fill(popRt, Color::Hex(0xfbfaf6))->SetRoundedRect(30);
  ui::AddLabel(ui::Node("Text", popRt->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-80, 160}),
               "No video right now. Try again in a moment!", 46, Color::Hex(0x1d2230));
  ui::MakeButton("Back Button", popRt->transform(), {0.5f, 0}, {0, 100}, {340, 110}, "OK", kBlue, [] {});
  auto* popUp = popRt->gameObject()->AddComponent<brawlix::UIScreen>();
  // Starts hidden; whoever needs it finds it through rewardFailedPopUp.
  popUp->gameObject()->SetActive(false);
  auto* refs = engine::GameObject::Create("Traveler Refs")->AddComponent<brawlix::TravelerRefs>();
  refs->rewardFailedPopUp = popUp;

  auto* strip = ui::Node("Banner Backing", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
  ui::Fill(strip, Color::Hex(0x0b0e16));
  // Off until a banner needs it; ShowBanner gets the object itself, not its image, so it can
  // switch the whole strip.
  strip->gameObject()->SetActive(false);
  auto* banner = engine::GameObject::Create("Show Banner")->AddComponent<brawlix::ShowBanner>();
  banner->panelBlack = strip->gameObject();
}

}  // namespace

// Only stores the builder under the scene's name; Build runs when that scene is loaded.
void RegisterServicesDemo() {
  engine::SceneManager::Register("services-demo", [](engine::Scene&) { Build(); });
}

}  // namespace content
