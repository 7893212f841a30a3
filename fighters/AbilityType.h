#pragma once
#include <cstdint>

#include "match/TextType.h"

namespace brawlix {

enum class AbilityType : int32_t { Offense = 0, Defense = 1 };

// What a fired ability changes: a replacement damage when 1 or more, and the number's style.
struct AbilityInfo {
  int32_t modifyDamaged = 0;
  TextType modifyTextType = TextType::Damage;
};

}  // namespace brawlix
