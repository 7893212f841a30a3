#pragma once
// Small builders for the local services' own overlays (placeholder ad, banner strip, store
// dialog): drawn over everything, surviving scene loads, in our own plain look.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace brawlix::service_ui {

// A root overlay canvas above the game's own canvases; it survives scene loads.
engine::Canvas* Overlay(const std::string& name, int order);
engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);
engine::Image* Fill(engine::RectTransform* rt, engine::Color c);
engine::Text* Label(engine::RectTransform* rt, const std::string& text, float size, engine::Color c,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter, bool bold = false);
// A rounded button with a centred label.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, const std::string& label, engine::Color c, std::function<void()> onClick);

}  // namespace brawlix::service_ui
