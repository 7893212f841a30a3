#pragma once
// What each store product gives, granted by its product id. The screens grant their own purchases
// through their success callbacks; this is what grants a purchase the store delivers with nobody
// waiting for it (the game was killed mid-purchase, or the screen was gone by then), so a paid
// purchase is never lost. It mirrors the offers' and the shop's success steps.
#include <string>

namespace brawlix {

class PurchaseGrants {
 public:
  // True when the product is known and was granted.
  static bool Grant(const std::string& productId);
  // Wires the purchase manager to the catalogue's product ids and to Grant.
  static void Install();
};

}  // namespace brawlix
