#pragma once
// The two one-time store bundles, the starter pack and the best offer: each shows as for sale
// until it is bought, then as bought for good. The store grants a bundle by its product id; the
// success here only shows it (and the cards of the skin and weapon it gave).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace brawlix {

class HiddenStuffs;

class OfferController : public engine::Component {
 public:
  // Part 0 = the offer for sale, part 1 = the offer bought.
  engine::Ref<HiddenStuffs> starterPackHider;
  engine::Ref<HiddenStuffs> bestOfferHider;

  // Ask the store; an offer already bought is not sold again.
  void BuyStarterPack();
  void BuyBestOffer();
  // Each offer's part as the profile says.
  void ShowState();

 protected:
  void Start() override { ShowState(); }
};

}  // namespace brawlix
