/*
 * Gives skins a distinct type that adds nothing to EquipableInfo.
 */
#pragma once
#include "profile/EquipableInfo.h"

namespace brawlix {

struct SkinInfo : EquipableInfo {};

}  // namespace brawlix
