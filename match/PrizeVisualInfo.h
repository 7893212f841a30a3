#pragma once
// A prize as a card shows it: kind, picture, amount and sign, and the skin or weapon won.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "profile/EquipableInfo.h"
#include "profile/PrizeType.h"

namespace brawlix {

struct PrizeVisualInfo {
  PrizeType type = PrizeType::Gold;
  std::string spineName;
  int32_t amount = 0;
  // "+" for currencies, "x" for power-ups, empty for skins and weapons.
  std::string amountSign;
  std::shared_ptr<const EquipableInfo> equipableInfo;

  bool SameAs(const PrizeVisualInfo& o) const {
    return type == o.type && amount == o.amount && amountSign == o.amountSign && spineName == o.spineName &&
           equipableInfo == o.equipableInfo;
  }
};

// Makes a prize for display; with isClaimed it also grants it.
using PrizeLoad = std::function<PrizeVisualInfo(bool isClaimed)>;

}  // namespace brawlix
