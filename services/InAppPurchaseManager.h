#pragma once
// Store purchases. Every delivered product is granted by grantProduct (which the profile wires),
// in one store commit with the record of its transaction, and only then confirmed to the store:
// a re-sent delivery is recognised by its transaction id and granted once. The success callbacks
// wait under the product id they were asked for and run after the grant, for the screen's own
// show; they never grant (and are dropped when their screen is gone). A product nothing can
// grant stays unconfirmed, and the store delivers it again at the next start.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RunEnd.h"

namespace brawlix {

struct StorePurchase;
enum class PurchaseFailureReason;
enum class InitializationFailureReason;

class InAppPurchaseManager : public engine::Component {
 public:
  static inline const std::string STARTER_PACK = "vorelo_brawlix_starterpack_499";
  static inline const std::string SPECIAL_PACK = "vorelo_brawlix_specialpack_999";

  // The catalogue's product identifiers (registered after the two packs); wired by the shop.
  static inline std::function<std::vector<std::string>()> GetIAPKeys;
  // Grants a delivered product; true when it was granted.
  static inline std::function<bool(const std::string& productId)> grantProduct;
  // The services object wires both again in the next run.
  static inline const engine::ResetAtRunEnd resetWiring{[] {
    GetIAPKeys = nullptr;
    grantProduct = nullptr;
  }};

  // The transactions already granted, oldest first, as the profile keeps them.
  static std::vector<std::string> GrantedTransactions();

  // The success callbacks of the purchases in progress, by product id.
  std::map<std::string, engine::Event<>> onPurchaseCompleted;

  void InitializePurchasing();
  bool IsInitialized() const { return initialized_; }
  void BuyProduct(const std::string& productId, engine::Event<> onPurchaseCompleted);
  void RestorePurchases();
  // Whether a purchase of that product is waiting for the store.
  bool IsPurchasing(const std::string& productId) const { return onPurchaseCompleted.count(productId) != 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnInitialized();
  void OnInitializeFailed(InitializationFailureReason reason);
  void ProcessPurchase(StorePurchase purchase);
  void OnPurchaseFailed(std::string productId, PurchaseFailureReason reason);
  // Scene loads when each purchase was asked for: callbacks of a screen that is gone are dropped.
  std::map<std::string, long long> requestScene_;
  bool initialized_ = false;
  bool initializing_ = false;
  bool subscribed_ = false;
};

}  // namespace brawlix
