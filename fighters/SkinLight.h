#pragma once
// The shop's highlight of the equipped skin.
#include "fighters/ShopLight.h"

namespace brawlix {

class SkinLight : public ShopLight<SkinLight> {};

}  // namespace brawlix
