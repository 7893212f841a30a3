#pragma once
// Per-child overrides read by layout groups: sizes a controlling group gives the child, or
// ignoreLayout to leave the child where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LayoutElement : public Component {
 public:
  // Negative values mean "not set".
  Vec2 minSize{-1, -1};
  Vec2 preferredSize{-1, -1};
  Vec2 flexibleSize{-1, -1};
  bool ignoreLayout = false;
};

}  // namespace engine
