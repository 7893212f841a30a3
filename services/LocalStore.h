#pragma once
// Our store: products are the ones the game registers, purchases answer after a short real-time
// delay as the script says (in a window an unscripted purchase asks on a confirmation dialog),
// and every purchase stays in the store's ledger until the game confirms it, so one the game
// never confirmed (killed mid-purchase) is delivered again at the next start.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/StoreService.h"

namespace brawlix {

class ServiceScript;

class LocalStore : public StoreService {
 public:
  static constexpr double kInitDelay = 0.4, kBuyDelay = 0.8, kRestoreDelay = 0.5;

  // ledgerFile: where unconfirmed purchases are kept; empty keeps them in memory only.
  LocalStore(ServiceScript& script, bool windowed, std::string ledgerFile);
  ~LocalStore() override;

  void Initialize(const std::vector<std::string>& productIds) override;
  const StoreProduct* WithId(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  void RestoreTransactions(std::function<void(bool)> done) override;
  std::string PlatformName() const override;

  // Purchases paid for and not yet confirmed by the game.
  const std::vector<StorePurchase>& Unconfirmed() const { return ledger_; }
  int PurchasesStarted() const { return started_; }

  // Reads a ledger file's text into `out`: empty, or what is wrong with it (then `out` is untouched).
  static std::string ReadLedger(const std::string& text, std::vector<StorePurchase>& out);

 private:
  StorePurchase Record(const std::string& productId);
  void LoadLedger();
  void SaveLedger() const;
  ServiceScript& script_;
  bool windowed_;
  std::string ledgerFile_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<std::string, StoreProduct> products_;
  std::vector<StorePurchase> ledger_;
  int started_ = 0;
  int nextTransaction_ = 1;
};

}  // namespace brawlix
