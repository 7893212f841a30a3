/*
 * Decides what stands between a priced tap and its purchase. Money goes straight to the purchase
 * callback, a negative price or a missing pop-up cancels, and the rest is handed to
 * ConfirmInfoLoad. In that last case Check returns before the player has answered, and the
 * callbacks run later.
 */
#include "menus/CheckCurrency.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "menus/ConfirmInfoLoad.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

namespace {
const char* CurrencyName(Currency c) {
  switch (c) {
    case Currency::Gold:
      return "Gold";
    case Currency::Diamond:
      return "Diamond";
    case Currency::Money:
      return "Money";
  }
  return "";
}
}  // namespace

int CheckCurrency::GetCurrencyValue(Currency currency) {
  // Money has no balance to look up here, and INT_MAX covers whatever int price it is compared
  // with.
  return currency == Currency::Money ? INT_MAX : PlayerPersistentData::GetCurrency(currency);
}

void CheckCurrency::Check(Currency currency, int price, bool isHomeBtn, Action purchasedCallback, Action cancelCallback,
                          Action cancelCallback2) {
  if (currency == Currency::Money) {
    if (purchasedCallback) purchasedCallback();
    return;
  }
  if (price < 0) {
    engine::Log::Warning("Something wrong! Price {} of {} is negative", price, CurrencyName(currency));
    if (cancelCallback) cancelCallback();
    return;
  }
  ConfirmInfoLoad* confirm = ConfirmInfoLoad::Instance();
  if (!confirm) {
    engine::Log::Warning("Something wrong! No confirmation pop-up");
    if (cancelCallback) cancelCallback();
    return;
  }
  const std::string name = CurrencyName(currency);
  // An exact balance is enough: with a price of 100, 100 gold asks for confirmation and 99 offers
  // the shop.
  if (GetCurrencyValue(currency) < price) {
    // Accepting leads to the shop, not to the purchase, so purchasedCallback and cancelCallback
    // are not used here; refusing runs cancelCallback2. The final true delays the shop until this
    // pop-up has closed.
    confirm->Open(
        // The price first: the player sees what is missing.
        "It costs " + std::to_string(price) + " " + name + ".\nYou don't have enough " + name + ".\nGo to shop?",
        [currency, isHomeBtn] {
          if (openCurrency) openCurrency(currency, isHomeBtn);
        },
        std::move(cancelCallback2), true);
    return;
  }
  confirm->Open("You will lose " + std::to_string(price) + " " + name, std::move(purchasedCallback),
                std::move(cancelCallback), false);
}

}  // namespace brawlix
