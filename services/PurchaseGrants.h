#pragma once
// What each store product gives, granted by its product id: the purchase manager grants every
// delivered product here, in one commit with the record of its transaction, whether or not a
// screen is still waiting for it. The screens' success callbacks only show what was granted.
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
