#pragma once
// A plain follower of the player alone: its object glides after the player's hip on the arena
// plane. The fight uses CameraFollow; this one suits scenes with a single fighter.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "match/CameraConfig.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace brawlix {

class Cameraman2 : public engine::Component {
 public:
  std::shared_ptr<CameraConfig> config;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::RectTransform> canvasRect;
  std::function<void()> cameraAction;
  float mapPosX = 0, mapPosY = 0;
  float screenXScale = 16.0f / 9.0f;
  engine::Vec2 movingSpeed{};

  void Follow();

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace brawlix
