#pragma once
// Building UI rectangles in code the way a screen editor lays them out.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

// A rectangle under parent: anchors, pivot, anchored position and size delta, as screens describe them.
engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);

}  // namespace content
