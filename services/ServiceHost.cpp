/*
 * Builds the services object on demand, wires its components together and drains the answer queue
 * on each update. Settings and purchase hooks are put in place before the components are added.
 */
#include "services/ServiceHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/AdMediation.h"
#include "services/AdPacing.h"
#include "services/AnalyticsManager.h"
#include "services/InAppPurchaseManager.h"
#include "services/PromotionManager.h"
#include "services/PublisherBridge.h"
#include "services/PurchaseGrants.h"
#include "services/ServiceQueue.h"
#include "services/ServiceSettings.h"

namespace brawlix {

engine::GameObject* ServiceHost::Ensure() {
  // An existing host is returned as it is, so a repeated call neither reloads the settings nor
  // adds components twice.
  if (auto* host = engine::FindObjectOfType<ServiceHost>(true)) return host->gameObject();
  ServiceSettings::Load();
  PurchaseGrants::Install();
  engine::GameObject* go = engine::GameObject::Create("Services");
  engine::DontDestroyOnLoad(go);
  go->AddComponent<ServiceHost>();
  auto* ads = go->AddComponent<AdMediation>();
  auto* iap = go->AddComponent<InAppPurchaseManager>();
  auto* analytics = go->AddComponent<AnalyticsManager>();
  auto* promo = go->AddComponent<PromotionManager>();
  auto* pacing = go->AddComponent<AdPacing>();
  pacing->adMediation = ads;
  auto* publisher = go->AddComponent<PublisherBridge>();
  // Until these are set the bridge takes its fallback paths: purchases only log, and events stay
  // in its own list.
  publisher->analytics = analytics;
  publisher->iap = iap;
  publisher->promo = promo;
  return go;
}

void ServiceHost::Update() { ServiceQueue::Drain(); }

}  // namespace brawlix
