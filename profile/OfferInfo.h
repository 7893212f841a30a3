#pragma once
// The two one-time store bundles and what each gives besides its store product.
namespace brawlix {

struct OfferInfo {
  const char* productId;
  int skin, weapon, gold;
  // Logged when it is granted.
  const char* event;
};

inline constexpr OfferInfo kStarterPack{"vorelo_brawlix_starterpack_499", 4, 7, 500, "buy_starter_offer"};
inline constexpr OfferInfo kBestOffer{"vorelo_brawlix_specialpack_999", 7, 11, 2000, "buy_special_offer"};

}  // namespace brawlix
