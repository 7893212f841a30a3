/*
 * Builds the plain pieces the overlays are made of. Overlay makes a canvas that no scene load
 * removes, so whoever opens one must also destroy it. MakeButton puts a node, a background from
 * Fill and a label together into one clickable object.
 */
#include "services/ServiceUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brawlix::service_ui {

engine::Canvas* Overlay(const std::string& name, int order) {
  engine::EventSystem::Ensure();
  engine::Canvas* canvas = engine::Canvas::Create(name);
  canvas->SetSortingLayerName("Beyond UI");
  canvas->SetSortingOrder(order);
  engine::DontDestroyOnLoad(canvas->gameObject());
  return canvas;
}

engine::Image* Fill(engine::RectTransform* rt, engine::Color c) {
  auto* img = rt->gameObject()->AddComponent<engine::Image>();
  img->SetColor(c);
  return img;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, const std::string& label, engine::Color c,
                           std::function<void()> onClick) {
  engine::RectTransform* rt = Node(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  engine::Image* img = Fill(rt, c);
  // A corner radius of half the height makes the ends full half circles: a button 110 high gets
  // 55.
  img->SetRoundedRect(size.y * 0.5f);
  img->SetShadow({0, -4}, 8, engine::Color{0, 0, 0, 0.35f});
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  button->onClick += std::move(onClick);
  // Anchored to both corners with no size of its own, the label covers the button whatever its
  // size.
  engine::RectTransform* text = Node("Label", rt->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddLabel(text, label, size.y * 0.42f, engine::Color::White(), engine::TextAnchor::MiddleCenter, true);
  return button;
}

}  // namespace brawlix::service_ui
