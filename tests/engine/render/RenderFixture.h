#pragma once
// A runtime with a render system drawing into a recording renderer, and a camera 50 units in
// front of the z = 0 plane, as the fight camera stands.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SortingLayers::ResetToDefaults();
    Camera::SetViewSize(1280, 720);
    auto r = std::make_unique<NullRenderer>(1280, 720);
    null = r.get();
    system = rt.AddSystem(std::make_unique<RenderSystem>(std::move(r)));
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -50});
    camera = go->AddComponent<Camera>();
  }

  // Opaque colours of the submitted triangles in draw order, runs collapsed.
  std::vector<std::tuple<int, int, int>> ColourOrder() const {
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& t : null->triangles())
      for (const auto& v : t.v) {
        if (v.a != 255) continue;
        std::tuple<int, int, int> c{v.r, v.g, v.b};
        if (out.empty() || out.back() != c) out.push_back(c);
      }
    return out;
  }

  Runtime rt;
  NullRenderer* null = nullptr;
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
};

inline std::tuple<int, int, int> Rgb(unsigned hex) {
  return {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff), static_cast<int>(hex & 0xff)};
}

}  // namespace engine::test
