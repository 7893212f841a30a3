#pragma once
// What each store product gives, granted by its product id: the purchase manager grants every
// delivered product here, in one commit with the record of its transaction, whether or not a
// screen is still waiting for it. The screens' success callbacks only show what was granted.
#include <string>

namespace brawlix {

class PurchaseGrants {
 public:
  // What the two offers give besides their gold.
  struct Offer {
    int skin, weapon, gold;
  };
  static constexpr Offer kStarterPack{4, 7, 500};
  static constexpr Offer kBestOffer{7, 11, 2000};

  // True when the product is known and was granted.
  static bool Grant(const std::string& productId);
  // Wires the purchase manager to the catalogue's product ids and to Grant.
  static void Install();
};

}  // namespace brawlix
