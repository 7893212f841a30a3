#pragma once
// The store purchase service: consumable products, purchases that are delivered until they are
// confirmed, and their failures, delivered on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace brawlix {

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* PurchaseFailureReasonName(PurchaseFailureReason r);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* InitializationFailureReasonName(InitializationFailureReason r);

struct StoreProduct {
  std::string id;
  bool availableToPurchase = true;
};

// One delivered purchase; the transaction id tells a second delivery of it from a new purchase.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
};

class StoreService {
 public:
  virtual ~StoreService() = default;

  // Registers the consumable products and starts initialisation; `initialized` or
  // `initializeFailed` follows, then every purchase still unconfirmed is delivered again.
  virtual void Initialize(const std::vector<std::string>& productIds) = 0;
  // Null when the store does not know the product.
  virtual const StoreProduct* WithId(const std::string& productId) const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // The purchase was granted: the store stops delivering it.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  // Apple platforms only; `done` gets whether the restore ran.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
  // The platform name, as the restore log line reports it.
  virtual std::string PlatformName() const = 0;

  engine::Event<> initialized;
  engine::Event<InitializationFailureReason> initializeFailed;
  engine::Event<StorePurchase> purchaseProcessed;
  engine::Event<std::string, PurchaseFailureReason> purchaseFailed;
};

}  // namespace brawlix
