/*
 * Gives power-ups a catalogue record type of their own, adding nothing to ConsumableInfo.
 */
#pragma once
#include "profile/ConsumableInfo.h"

namespace brawlix {

struct PowerUpInfo : ConsumableInfo {};

}  // namespace brawlix
