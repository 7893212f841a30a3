#pragma once
// Clips its object's subtree to its rectangle, for drawing and for pointer hits: a point outside
// the mask hits nothing below it. Under rotation the clip is the rectangle's screen bounds.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
