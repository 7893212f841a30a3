#pragma once
// A runtime with a pinned 1920 x 1080 screen, so canvas units equal screen pixels unless a test
// changes the screen, plus helpers to build UI objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

struct UiFixture : ::testing::Test {
  engine::Runtime rt;
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* events = nullptr;

  UiFixture() {
    engine::UiSystem::Ensure().PinScreenSize({1920, 1080});
    canvas = engine::Canvas::Create("Canvas");
    events = engine::EventSystem::Ensure();
  }

  // A centre-anchored box at a canvas position (centre of the box, canvas centre is 0, 0).
  static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vec2 centre,
                                    engine::Vec2 size, bool image = true) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    if (image) rt->gameObject()->AddComponent<engine::Image>();
    return rt;
  }
  engine::RectTransform* Box(const std::string& name, engine::Vec2 centre, engine::Vec2 size, bool image = true) {
    return Box(name, canvas->transform(), centre, size, image);
  }
  // Screen point of a canvas point (screen = canvas + half the screen at scale 1).
  static engine::Vec2 Screen(engine::Vec2 canvasPoint) { return canvasPoint + engine::Vec2{960, 540}; }
};

}  // namespace uitest
