#pragma once
#include <string>

#include "profile/ConsumableInfo.h"

namespace brawlix {

struct CurrencyInfo : ConsumableInfo {
  // A product that can be bought once (the pack that turns advertisements off).
  bool buyOneTime = false;

  // The store product identifier: "vorelo_brawlix_" + the name without blanks in lower case + "_"
  // + the price in cents ("0" in front below one dollar): 4.99 gives _499, 0.49 gives _049.
  std::string GetIAPKey() const;
  static std::string IAPKey(const std::string& name, float price);
};

}  // namespace brawlix
