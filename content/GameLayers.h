#pragma once
// The collision matrix over the game's physics layers (numbered in foundation/PhysicsLayers.h).
#include "foundation/PhysicsLayers.h"

namespace content {

namespace layer = brawlix::layer;

// Names the layers and sets which pairs collide. Safe to call more than once.
void SetupGameLayers();

}  // namespace content
