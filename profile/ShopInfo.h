#pragma once
// The shop catalogue. Grows with the shop; for now the skins' stats the fighters read.
#include <string>
#include <vector>

namespace brawlix {

struct SkinInfo {
  std::string name;
  // Health bonus as a fraction: the player's maximum health is (1 + this) x 1000.
  float healthScaleUp = 0;
  float damageScaleUp = 0;
};

class ShopInfo {
 public:
  std::vector<SkinInfo> skins;

  // The loaded catalogue (empty until one is loaded).
  static ShopInfo& Current();
  // The skin at that position; null when out of range.
  const SkinInfo* GetSkinInfo(int shopSkinId) const;
};

}  // namespace brawlix
