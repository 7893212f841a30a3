/*
 * Carries a store purchase from the request to the grant, and recognises a transaction that the
 * store delivers again. Awake hooks four handlers onto the store service, OnEnable starts the
 * store, and BuyProduct parks the caller's callbacks under the product id until ProcessPurchase or
 * OnPurchaseFailed takes them out. ProcessPurchase checks the saved list of granted transactions,
 * grants and records inside one Prefs transaction, confirms to the store and runs the callbacks
 * last. A delivery with no request behind it, such as one left from an earlier run, takes the same
 * path without callbacks.
 */
#include "services/InAppPurchaseManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "services/ServiceQueue.h"
#include "services/Services.h"
#include "services/StoreService.h"

namespace brawlix {
namespace {

// Transactions already granted, newest last: a second delivery of one is confirmed, not granted.
// Written before the store is told, so a kill between the two never grants twice.
constexpr const char* kGranted = "Purchases_Granted";
// An id pushed out of the list is no longer recognised by ProcessPurchase, so this must stay above
// the number of transactions that could still be delivered again.
constexpr size_t kGrantedKept = 64;

std::vector<std::string> Granted() { return InAppPurchaseManager::GrantedTransactions(); }

// Rewrites the whole list, so it has to run inside the same Prefs transaction as the grant it
// records.
void AddGranted(const std::string& transactionId) {
  auto ids = Granted();
  ids.push_back(transactionId);
  // With 65 ids, end() - 64 points at the second one, so just the oldest is dropped.
  if (ids.size() > kGrantedKept) ids.erase(ids.begin(), ids.end() - kGrantedKept);
  std::string joined;
  // Ids "a" and "b" are stored as "a;b;". An id must not hold a semicolon itself: it would be read
  // back in pieces and never match its transaction again.
  for (const auto& id : ids) joined += id + ";";
  engine::Prefs::SetString(kGranted, joined);
}

}  // namespace

std::vector<std::string> InAppPurchaseManager::GrantedTransactions() {
  std::vector<std::string> out;
  std::stringstream ss(engine::Prefs::GetString(kGranted));
  std::string id;
  // The empty check drops blank pieces, so a preference with no text gives an empty list.
  while (std::getline(ss, id, ';'))
    if (!id.empty()) out.push_back(id);
  return out;
}

void InAppPurchaseManager::Awake() {
  StoreService& store = Services::Store();
  store.initialized += engine::Delegate<void()>(this, &InAppPurchaseManager::OnInitialized);
  store.initializeFailed +=
      engine::Delegate<void(InitializationFailureReason)>(this, &InAppPurchaseManager::OnInitializeFailed);
  store.purchaseProcessed += engine::Delegate<void(StorePurchase)>(this, &InAppPurchaseManager::ProcessPurchase);
  store.purchaseFailed +=
      engine::Delegate<void(std::string, PurchaseFailureReason)>(this, &InAppPurchaseManager::OnPurchaseFailed);
  subscribed_ = true;
}

void InAppPurchaseManager::OnDestroy() {
  // Without Awake there is nothing to take off, and the store service is not touched.
  if (!subscribed_) return;
  StoreService& store = Services::Store();
  store.initialized -= engine::Delegate<void()>(this, &InAppPurchaseManager::OnInitialized);
  store.initializeFailed -=
      engine::Delegate<void(InitializationFailureReason)>(this, &InAppPurchaseManager::OnInitializeFailed);
  store.purchaseProcessed -= engine::Delegate<void(StorePurchase)>(this, &InAppPurchaseManager::ProcessPurchase);
  store.purchaseFailed -=
      engine::Delegate<void(std::string, PurchaseFailureReason)>(this, &InAppPurchaseManager::OnPurchaseFailed);
}

void InAppPurchaseManager::OnEnable() {
  // Enabling again while an answer is pending sends no second request. After a failure
  // initializing_ is false again, so the next enable retries.
  if (!IsInitialized() && !initializing_) InitializePurchasing();
}

void InAppPurchaseManager::InitializePurchasing() {
  if (IsInitialized()) return;
  initializing_ = true;
  // The two packs come first, and a catalogue key equal to one of them, or repeated, is skipped,
  // so each id is registered once.
  std::vector<std::string> ids = {STARTER_PACK, SPECIAL_PACK};
  if (GetIAPKeys)
    for (const auto& key : GetIAPKeys()) {
      engine::Log::Info("{}", key);
      if (std::find(ids.begin(), ids.end(), key) == ids.end()) ids.push_back(key);
    }
  Services::Store().Initialize(ids);
}

void InAppPurchaseManager::OnInitialized() {
  engine::Log::Info("OnInitialized: PASS");
  initialized_ = true;
  initializing_ = false;
}

void InAppPurchaseManager::OnInitializeFailed(InitializationFailureReason reason) {
  engine::Log::Info("OnInitializeFailed InitializationFailureReason:{}", InitializationFailureReasonName(reason));
  initializing_ = false;
}

void InAppPurchaseManager::BuyProduct(const std::string& productId, engine::Event<> onCompleted) {
  if (!IsInitialized()) {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  // Null means that the store was never given this id at initialisation.
  const StoreProduct* product = Services::Store().WithId(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  if (IsPurchasing(productId)) {
    // The first request keeps its callbacks; a second tap must not replace or double them.
    engine::Log::Info("BuyProductID: FAIL. A purchase of '{}' is already in progress", productId);
    return;
  }
  engine::Log::Info("Purchasing product asynchronously: '{}'", productId);
  // Both entries are in place before the store is asked, so its answer finds them. The scene count
  // lets ProcessPurchase see whether the asking screen still stands.
  onPurchaseCompleted[productId] = std::move(onCompleted);
  requestScene_[productId] = ServiceQueue::SceneLoads();
  Services::Store().InitiatePurchase(productId);
}

void InAppPurchaseManager::ProcessPurchase(StorePurchase purchase) {
  auto granted = Granted();
  // Reached when the earlier confirmation did not get through or the store repeats itself.
  // Confirming again is what stops the store from sending it at later starts.
  if (std::find(granted.begin(), granted.end(), purchase.transactionId) != granted.end()) {
    engine::Log::Info("Purchase '{}' ({}) was granted already; confirming it again", purchase.productId,
                      purchase.transactionId);
    Services::Store().ConfirmPendingPurchase(purchase.transactionId);
    return;
  }
  // The screen that asked is told only after the grant is stored, and only while it still stands.
  engine::Event<> callbacks;
  bool sceneGone = false;
  if (auto it = onPurchaseCompleted.find(purchase.productId); it != onPurchaseCompleted.end()) {
    callbacks = std::move(it->second);
    // Asked at scene count 3 and delivered at 4, the callbacks are dropped, since they may point
    // into the old scene. The grant below goes ahead either way.
    sceneGone = requestScene_[purchase.productId] != ServiceQueue::SceneLoads();
    onPurchaseCompleted.erase(it);
    requestScene_.erase(purchase.productId);
  }
  // The grant and the record of its transaction are one commit, made before the store hears it
  // was delivered: a kill before the commit redelivers it, a kill after never grants it twice.
  engine::Prefs::Transaction delivery;
  // An unwired grantProduct counts as not granted, so the purchase stays with the store instead of
  // being lost.
  const bool paid = grantProduct && grantProduct(purchase.productId);
  if (!paid) {
    // Nobody could grant it: left unconfirmed, so the store delivers it again at the next start.
    engine::Log::Warning("Purchase '{}' ({}) not granted yet; kept for the next start", purchase.productId,
                         purchase.transactionId);
    return;
  }
  AddGranted(purchase.transactionId);
  // Confirming comes only after a successful commit: once confirmed, the store would not deliver
  // the purchase again, and an unsaved grant could not be recovered.
  if (!delivery.Commit()) {
    engine::Log::Error("Purchase '{}' ({}) could not be saved; kept for the next start", purchase.productId,
                       purchase.transactionId);
    return;
  }
  Services::Store().ConfirmPendingPurchase(purchase.transactionId);
  if (sceneGone)
    engine::Log::Info("Purchase '{}' arrived after the screen that asked for it was gone", purchase.productId);
  else if (!callbacks.Empty())
    callbacks.Invoke();
}

void InAppPurchaseManager::OnPurchaseFailed(std::string productId, PurchaseFailureReason reason) {
  engine::Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
                    PurchaseFailureReasonName(reason));
  // The slot is cleared: a failed purchase never runs its success callbacks later.
  onPurchaseCompleted.erase(productId);
  // Erased together with the callbacks, so the two maps keep the same keys and IsPurchasing lets
  // the player try again.
  requestScene_.erase(productId);
}

void InAppPurchaseManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const std::string platform = Services::Store().PlatformName();
  // These names must match PlatformName letter for letter. Elsewhere, as on "Linux", the call only
  // logs.
  if (platform == "iOS" || platform == "Mac OS X") {
    engine::Log::Info("RestorePurchases started ...");
    Services::Store().RestoreTransactions([](bool result) {
      engine::Log::Info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                        result ? "True" : "False");
    });
  } else {
    engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", platform);
  }
}

}  // namespace brawlix
