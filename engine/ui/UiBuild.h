#pragma once
// Building screens in code the way a screen editor lays them out: a rectangle by its anchors,
// pivot, position and size, and a plain label on it. Every screen builder (the game's content
// and the local services' overlays) uses these, each with its own look.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"

namespace engine {

class RectTransform;
class Text;
class Transform;

// A rectangle under parent: anchors, pivot, anchored position and size delta, as screens describe them.
RectTransform* Node(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                    Vec2 size);

struct TextShadow {
  Vec2 offset;
  Color color;
};

// A label on rt that lets taps through to what lies below it.
Text* AddLabel(RectTransform* rt, const std::string& text, float size, Color color,
               TextAnchor align = TextAnchor::MiddleCenter, bool bold = false,
               std::optional<TextShadow> shadow = std::nullopt);

}  // namespace engine
