#pragma once
// A headless runtime with the services object on local services that answer from a script.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "services/AdMediation.h"
#include "services/AdPacing.h"
#include "services/AnalyticsManager.h"
#include "services/InAppPurchaseManager.h"
#include "services/LocalAdService.h"
#include "services/LocalAnalytics.h"
#include "services/LocalStore.h"
#include "services/PublisherBridge.h"
#include "services/ServiceHost.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"
#include "services/Services.h"

class ServicesWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    engine::SceneManager::Register("Services A", [](engine::Scene&) { engine::GameObject::Create("A"); });
    engine::SceneManager::Register("Services B", [](engine::Scene&) { engine::GameObject::Create("B"); });
    engine::SceneManager::LoadScene("Services A");
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // The services object on local services answering from the script, run until they are ready.
  void Start(const brawlix::ServiceScript& script = {}, brawlix::LocalServiceOptions options = {}) {
    brawlix::ServiceQueue::Clear();
    brawlix::Services::UseLocal(script, std::move(options));
    brawlix::ServiceHost::Ensure();
    bridge = brawlix::AdPacing::Instance();
    publisher = brawlix::PublisherBridge::Instance();
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(publisher, nullptr);
    wrapper = bridge->adMediation.Get();
    iap = publisher->iap.Get();
    RunReal(2);
  }

  // A new start of the game: the services object goes and comes back on fresh local services
  // (the profile in the memory store stays).
  void Restart(const brawlix::ServiceScript& script = {}, brawlix::LocalServiceOptions options = {}) {
    engine::Destroy(brawlix::ServiceHost::Ensure());
    rt.Frame();
    Start(script, std::move(options));
  }

  // Headless frames for that many seconds (real and game time move together at time scale 1).
  void RunReal(double s) { rt.RunSeconds(s); }
  void RunGame(double s) {
    double until = engine::Time::time() + s;
    for (int guard = 0; engine::Time::time() < until - 1e-9 && guard < 200000; ++guard) rt.Frame();
  }

  static brawlix::LocalAdService& Ads() { return dynamic_cast<brawlix::LocalAdService&>(brawlix::Services::Ads()); }
  static brawlix::LocalStore& Store() { return dynamic_cast<brawlix::LocalStore&>(brawlix::Services::Store()); }
  static brawlix::LocalAnalytics& Analytics() {
    return dynamic_cast<brawlix::LocalAnalytics&>(brawlix::Services::Analytics());
  }
  const std::string& RewardUnit() const { return wrapper->reward.unitId; }

  engine::Runtime rt;
  engine::LogCapture log;
  brawlix::AdPacing* bridge = nullptr;
  brawlix::PublisherBridge* publisher = nullptr;
  brawlix::AdMediation* wrapper = nullptr;
  brawlix::InAppPurchaseManager* iap = nullptr;
};
