#pragma once
#include "foundation/Singleton.h"

namespace brawlix {

// Marks the arena ground.
class StickmanGround : public Singleton<StickmanGround> {};

}  // namespace brawlix
