#pragma once
// A trigger zone around the player's limbs and weapons that slows time while enemies are inside.
// Grows with slow motion.
#include "engine/core/Component.h"

namespace brawlix {

class SlowmotionDetector : public engine::Component {};

}  // namespace brawlix
