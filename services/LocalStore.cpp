/*
 * Acts as an app store on the local machine, with a ledger file of purchases that were paid for
 * but not yet confirmed. InitiatePurchase gets its outcome from the script or from a dialog, and a
 * successful one goes through Record, which saves it before purchaseProcessed is raised. The entry
 * stays until ConfirmPendingPurchase removes it, and Initialize delivers whatever is left again.
 * The listener must therefore expect the same transaction more than once. Queued answers carry a
 * liveness token and are dropped once the store is destroyed.
 */
#include "services/LocalStore.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "foundation/StrictJson.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"
#include "services/StoreDialog.h"

namespace brawlix {

const char* PurchaseFailureReasonName(PurchaseFailureReason r) {
  switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    default:
      return "Unknown";
  }
}

// The default also covers a value outside the enum, so the result is never null.
const char* InitializationFailureReasonName(InitializationFailureReason r) {
  switch (r) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    default:
      return "AppNotKnown";
  }
}

LocalStore::LocalStore(ServiceScript& script, bool windowed, std::string ledgerFile)
    : script_(script), windowed_(windowed), ledgerFile_(std::move(ledgerFile)) {
  // The ledger has to be read first. Record saves the whole list, so recording the scripted
  // purchases before this would replace the file and lose the entries in it.
  LoadLedger();
  for (const auto& id : script_.pendingPurchases) Record(id);
}

LocalStore::~LocalStore() { *alive_ = false; }

// Adds the purchase to the ledger and writes the file before returning, so a kill during delivery
// leaves it to be delivered at the next start. Two purchases in the same millisecond still differ
// by the counter, such as "-4" and "-5" at the end.
StorePurchase LocalStore::Record(const std::string& productId) {
  // Transaction ids stay unique across starts: the clock's milliseconds and a counter.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  StorePurchase p{productId, "local-" + std::to_string(ms.count()) + "-" + std::to_string(nextTransaction_++)};
  ledger_.push_back(p);
  SaveLedger();
  return p;
}

void LocalStore::Initialize(const std::vector<std::string>& productIds) {
  // Products are registered before the outcome is known, so WithId finds them even if
  // initialisation then fails.
  for (const auto& id : productIds) products_[id] = StoreProduct{id, true};
  ServiceStep step = script_.Next("store.init");
  if (step.reply == ServiceReply::Fail) {
    ServiceQueue::Deliver(step, kInitDelay, alive_,
                          [this] { initializeFailed.Invoke(InitializationFailureReason::PurchasingUnavailable); });
    return;
  }
  ServiceQueue::Deliver(step, kInitDelay, alive_, [this] {
    initialized.Invoke();
    // What was paid for and never confirmed comes again now, as real stores do at start.
    auto pending = ledger_;
    // Walks a copy because a handler may confirm at once, and ConfirmPendingPurchase erases from
    // ledger_, which would break a loop over it. This comes after initialized, so listeners are
    // ready for purchases.
    for (const auto& p : pending) purchaseProcessed.Invoke(p);
  });
}

const StoreProduct* LocalStore::WithId(const std::string& productId) const {
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : &it->second;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  ++started_;
  std::weak_ptr<bool> alive = alive_;
  // An id never passed to Initialize is refused through the queue, without asking the script or
  // opening the dialog.
  if (!WithId(productId)) {
    ServiceQueue::Post(0, [this, alive, productId] {
      if (!alive.expired()) purchaseFailed.Invoke(productId, PurchaseFailureReason::ProductUnavailable);
    });
    return;
  }
  // A scripted answer wins over the dialog, so scripted runs in a window need no player.
  if (windowed_ && !script_.Scripted("store.buy")) {
    // The dialog can outlive this store, hence the check before anything is recorded. Closing it
    // without buying counts as a cancel and leaves no ledger entry.
    StoreDialog::Open(productId, [this, alive, productId](bool bought) {
      if (alive.expired()) return;
      if (bought)
        purchaseProcessed.Invoke(Record(productId));
      else
        purchaseFailed.Invoke(productId, PurchaseFailureReason::UserCancelled);
    });
    return;
  }
  ServiceStep step = script_.Next("store.buy");
  switch (step.reply) {
    case ServiceReply::Fail:
      ServiceQueue::Deliver(step, kBuyDelay, alive_, [this, productId] {
        purchaseFailed.Invoke(productId, PurchaseFailureReason::PaymentDeclined);
      });
      return;
    case ServiceReply::Cancel:
      ServiceQueue::Deliver(step, kBuyDelay, alive_, [this, productId] {
        purchaseFailed.Invoke(productId, PurchaseFailureReason::UserCancelled);
      });
      return;
    case ServiceReply::Twice: {
      // One payment, delivered twice (the same transaction).
      auto purchase = std::make_shared<std::optional<StorePurchase>>();
      ServiceQueue::Deliver(step, kBuyDelay, alive_, [this, productId, purchase] {
        // The first delivery records the purchase and the second finds it in the shared holder, so
        // both carry one transaction id. Calling Record each time would make two payments, and
        // both would be granted.
        if (!*purchase) *purchase = Record(productId);
        purchaseProcessed.Invoke(**purchase);
      });
      return;
    }
    default:
      // The purchase is recorded when the answer arrives, not when it is asked for, so a run that
      // ends during the wait leaves nothing to deliver.
      ServiceQueue::Deliver(step, kBuyDelay, alive_,
                            [this, productId] { purchaseProcessed.Invoke(Record(productId)); });
      return;
  }
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
  auto before = ledger_.size();
  std::erase_if(ledger_, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
  // A repeated or unknown confirmation removes nothing, so the file is not rewritten.
  if (ledger_.size() != before) SaveLedger();
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
  ServiceStep step = script_.Next("store.restore");
  // Settled when the call is made; only the answer waits for the delay.
  const bool ok = step.reply != ServiceReply::Fail;
  ServiceQueue::Deliver(step, kRestoreDelay, alive_, [done, ok] {
    if (done) done(ok);
  });
}

// InAppPurchaseManager compares this text with "iOS" and "Mac OS X" to decide whether restoring is
// supported.
std::string LocalStore::PlatformName() const { return SDL_GetPlatform(); }

// Returns an empty text on success and otherwise says what is wrong. It is all or nothing: entries
// gather in a local list, and out changes only when each of them is sound.
std::string LocalStore::ReadLedger(const std::string& text, std::vector<StorePurchase>& out) {
  std::string problem;
  nlohmann::json j = ParseStrictJson(text, problem);
  if (!problem.empty()) return problem;
  if (!j.is_object()) return "not a JSON object";
  if (!j.contains("unconfirmed") || !j["unconfirmed"].is_array()) return "unconfirmed: must be a list";
  std::vector<StorePurchase> read;
  // The index goes into the message, so a bad second entry is reported as unconfirmed[1].
  for (size_t i = 0; i < j["unconfirmed"].size(); ++i) {
    const auto& e = j["unconfirmed"][i];
    if (!e.is_object() || !e.contains("productId") || !e["productId"].is_string() || !e.contains("transactionId") ||
        !e["transactionId"].is_string())
      return "unconfirmed[" + std::to_string(i) + "]: needs text productId and transactionId";
    read.push_back({e["productId"].get<std::string>(), e["transactionId"].get<std::string>()});
  }
  out = std::move(read);
  return {};
}

void LocalStore::LoadLedger() {
  if (ledgerFile_.empty()) return;
  std::ifstream in(ledgerFile_);
  if (!in) return;  // no purchases yet
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bad = ReadLedger(ss.str(), ledger_);
  if (!bad.empty()) {
    // Kept aside, never overwritten: it may hold a purchase someone paid for.
    ledger_.clear();
    std::error_code ec;
    // Each damaged ledger gets a name of its own: a second never replaces the first copy.
    std::string aside = ledgerFile_ + ".corrupt";
    // With ".corrupt" and ".corrupt-2" already there, the name becomes ".corrupt-3". If the
    // existence check itself fails it gives false, which ends the loop.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = ledgerFile_ + ".corrupt-" + std::to_string(n);
    // Moving the file frees its name, so the next SaveLedger starts a new ledger there.
    std::filesystem::rename(ledgerFile_, aside, ec);
    if (ec)
      engine::Log::Error("Local store: {}: {}; could not set it aside as {}: {}", ledgerFile_, bad, aside,
                         ec.message());
    else
      engine::Log::Error("Local store: {}: {}; set aside as {}", ledgerFile_, bad, aside);
  }
}

// Writes the full list each time. Without a ledger file the purchases live in memory only.
void LocalStore::SaveLedger() const {
  if (ledgerFile_.empty()) return;
  nlohmann::json j;
  j["unconfirmed"] = nlohmann::json::array();
  for (const auto& p : ledger_)
    j["unconfirmed"].push_back({{"productId", p.productId}, {"transactionId", p.transactionId}});
  // Written beside and renamed over, so a kill mid-write leaves the old ledger whole.
  const std::string tmp = ledgerFile_ + ".tmp";
  {
    // The inner block closes the stream before the rename, so the data has left its buffer by the
    // time the file takes the ledger's name.
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump(1) << "\n";
    // Returning here skips the rename, so a failed write does not replace the last good ledger.
    if (!out) {
      engine::Log::Error("Local store: cannot write {}", tmp);
      return;
    }
  }
  std::error_code ec;
  // Replaces an existing ledger in one step. The form with an error code reports a failure instead
  // of throwing into the purchase flow.
  std::filesystem::rename(tmp, ledgerFile_, ec);
  if (ec) engine::Log::Error("Local store: cannot replace {}: {}", ledgerFile_, ec.message());
}

}  // namespace brawlix
