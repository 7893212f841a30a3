#pragma once
// The fight camera: the rig centres on the box around the player's and the live enemies' hips and
// the perspective camera widens or narrows its field of view so the box fits, both smoothed with
// smoothing times that shorten as the camera speeds up. The centre is clamped so the view stays
// inside the arena. The rig stands on the arena plane; its camera child 50 units in front of it.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class Camera;
}

namespace brawlix {

class EnemyManager;

class CameraFollow : public Singleton<CameraFollow> {
 public:
  std::function<void()> cameraAction;
  std::vector<engine::Vec3> hips;
  // The live enemies; EnemyManager::Instance() when not set.
  engine::Ref<EnemyManager> enemyManager;
  engine::Ref<engine::Camera> mainCam;
  float mapSizeOffset = 1;
  // Extra room above the ceiling: a head pressed against it still shows the bar floating over it.
  float topRoom = 0;
  float baseMoveSmoothTime = 0.3f;
  float baseZoomSmoothTime = 0.5f;
  // Share of the zoom smoothing time used when widening: a fighter flung to the edge is caught
  // before it leaves the view, while narrowing stays calm.
  float zoomOutShare = 1;
  // How far inside the view every hip is kept whatever the smoothing lags (0: not enforced).
  float keepInside = 0;
  bool allowFollow = false;
  // The view's size on the arena plane, taken at start.
  float maxCanvasX = 0, maxCanvasY = 0;
  float mapPosX = 0, mapPosY = 0;
  float screenXScale = 16.0f / 9.0f;
  // The hips' box with its margin, this frame.
  float boxWidth = 0, boxHeight = 0;
  // Smoothing velocity of the rig's position.
  engine::Vec3 moveVelocity{};
  // The field of view the box needs, capped at maxFov; and its smoothing velocity.
  float targetFov = 0;
  float fovVelocity = 0;
  // Where the rig heads, clamped inside the arena.
  engine::Vec3 targetCentre{};
  // The widest view (degrees).
  float maxFov = 17.5f;
  // The field of view that fits the box exactly, and the box height that must show.
  float fitFov = 0;
  float fitHeight = 0;
  // How much the move and zoom smoothing times shorten with the camera's speed.
  float moveBriskness = 3;
  float zoomBriskness = 30;
  // Room around the fitted box (a factor on its field of view).
  float fovMargin = 1.1f;
  float moveSmoothTime = 0.3f, moveSmoothVelocity = 0;
  float zoomSmoothTime = 0.5f, zoomSmoothVelocity = 0;
  // Set by the level controller while a wave's countdown runs: the camera keeps a fixed pace.
  bool isOnNextWave = false;
  // Where the rig stood at start (the arena's middle): the home view, and where ResetCamera
  // glides back to.
  engine::Vec3 home{};

  bool IsOnNextWave() const { return isOnNextWave; }
  void SetIsOnNextWave(bool v) { isOnNextWave = v; }
  // The live enemies' hips, then the player's; kept in hips.
  const std::vector<engine::Vec3>& listPlayers();
  // Glides home for the rest of the scene's life.
  void ResetCamera();
  void Following();
  void Normalizing();
  // Half the width and height that the camera shows on the arena plane at its present zoom.
  engine::Vec2 VisibleHalfSize() const;
  void KeepInView(float left, float right, float bottom, float top);

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace brawlix
