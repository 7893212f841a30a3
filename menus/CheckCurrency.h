#pragma once
// The balance check in front of every priced action of the menu: a short balance offers the shop,
// an affordable price asks for confirmation first. The shop tab that "Go to shop?" opens belongs
// to the shop screen, which installs openCurrency.
#include <functional>

#include "profile/Currency.h"

namespace brawlix {

class CheckCurrency {
 public:
  using Action = std::function<void()>;

  // Opens the shop's currency tab at the missing currency (isHomeBtn: its back button goes home).
  static inline std::function<void(Currency, bool)> openCurrency;

  // Gold, diamonds, or the largest int for Money.
  static int GetCurrencyValue(Currency currency);
  static void Check(Currency currency, int price, bool isHomeBtn, Action purchasedCallback, Action cancelCallback = {},
                    Action cancelCallback2 = {});
};

}  // namespace brawlix
