#pragma once
// Small builders for the local services' own overlays (placeholder ad, banner strip, store
// dialog): drawn over everything, surviving scene loads, in our own plain look.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/UiBuild.h"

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
using engine::AddLabel;
using engine::Node;
engine::Image* Fill(engine::RectTransform* rt, engine::Color c);
// A rounded button with a centred label.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, const std::string& label, engine::Color c, std::function<void()> onClick);

}  // namespace brawlix::service_ui
