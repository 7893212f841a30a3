#pragma once
// The shop's highlight of the equipped weapon.
#include "fighters/ShopLight.h"

namespace brawlix {

class WeaponLight : public ShopLight<WeaponLight> {};

}  // namespace brawlix
