/*
 * Glides its object after the player's hip, one smoothing step per LateUpdate, once Start has set
 * the action.
 */
#include "match/Cameraman2.h"

#include "engine/core/GameObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "fighters/Player.h"
#include "fighters/WallDetector.h"

namespace brawlix {

void Cameraman2::Start() {
  // Follow reads config unchecked, so a scene that assigns none gets the defaults here.
  if (!config) config = std::make_shared<CameraConfig>();
  if (mainCamera) screenXScale = mainCamera->aspect();
  mapPosX = WallDetector::mapSize.x * 0.5f;
  mapPosY = WallDetector::mapSize.y * 0.5f;
  cameraAction = [this] { Follow(); };
}

void Cameraman2::LateUpdate() {
  if (cameraAction) cameraAction();
}

void Cameraman2::Follow() {
  Player* p = Player::instance.Get();
  if (!p || !p->Hip()) return;
  // movingSpeed carries the velocity between frames. At time scale 0.5 the default 0.25 becomes
  // 0.125, shrinking along with the scaled step.
  engine::Vec2 at = engine::SmoothDamp(transform()->position().xy(), p->Hip()->position(), movingSpeed,
                                       config->smoothScale * engine::Time::timeScale(), engine::Time::deltaTime(),
                                       config->maxSpeed);
  transform()->SetPosition({at.x, at.y, 0});
}

}  // namespace brawlix
