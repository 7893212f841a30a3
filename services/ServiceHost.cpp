/*
 * Creates, on first demand, the one object that carries the service components, and links both
 * bridges to the managers they use. Its per-frame update drains the service queue, which is what
 * lets delayed answers run.
 */
#include "services/ServiceHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/AdsApplovinManager.h"
#include "services/AnalyticsManager.h"
#include "services/ApplovinBridge.h"
#include "services/InAppPurchaseManager.h"
#include "services/OrvaneBridge.h"
#include "services/PromotionManager.h"
#include "services/PurchaseGrants.h"
#include "services/ServiceQueue.h"
#include "services/ServiceSettings.h"

namespace brawlix {

engine::GameObject* ServiceHost::Ensure() {
  // An existing host ends the call here, so settings are not read again and grants are not
  // installed twice.
  if (auto* host = engine::FindObjectOfType<ServiceHost>(true)) return host->gameObject();
  // Settings and purchase wiring come before the first component, so both are in place when
  // components are added.
  ServiceSettings::Load();
  PurchaseGrants::Install();
  engine::GameObject* go = engine::GameObject::Create("Services");
  engine::DontDestroyOnLoad(go);
  go->AddComponent<ServiceHost>();
  auto* ads = go->AddComponent<AdsApplovinManager>();
  auto* iap = go->AddComponent<InAppPurchaseManager>();
  auto* analytics = go->AddComponent<AnalyticsManager>();
  auto* promo = go->AddComponent<PromotionManager>();
  auto* applovin = go->AddComponent<ApplovinBridge>();
  applovin->adsApplovin = ads;
  auto* orvane = go->AddComponent<OrvaneBridge>();
  orvane->analytics = analytics;
  orvane->iap = iap;
  orvane->promo = promo;
  return go;
}

void ServiceHost::Update() { ServiceQueue::Drain(); }

}  // namespace brawlix
