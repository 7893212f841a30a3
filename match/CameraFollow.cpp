#include "match/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "fighters/WallDetector.h"

namespace brawlix {
namespace {

// A view larger than the arena has no room to move: it stays on the middle of the allowed span.
float ClampCentre(float v, float lo, float hi) {
  if (lo > hi) return (lo + hi) * 0.5f;
  return std::clamp(v, lo, hi);
}

}  // namespace

void CameraFollow::Awake() {
  home = transform()->position();
  engine::Vec2 half = VisibleHalfSize();
  maxCanvasX = half.x * 2;
  maxCanvasY = half.y * 2;
  if (!cameraAction) cameraAction = [this] { Following(); };
}

engine::Vec2 CameraFollow::VisibleHalfSize() const {
  engine::Camera* cam = mainCam.Get();
  if (!cam) return {};
  float distance = std::abs(cam->transform()->position().z);
  float hh = distance * std::tan(cam->fieldOfView * 0.5f * engine::kDeg2Rad);
  return {hh * cam->aspect(), hh};
}

void CameraFollow::LateUpdate() {
  mapPosX = WallDetector::mapSize.x * 0.5f + mapSizeOffset;
  mapPosY = WallDetector::mapSize.y * 0.5f + mapSizeOffset;
  // Read each frame, so a resized window keeps its fit.
  if (mainCam) screenXScale = mainCam->aspect();
  if (allowFollow && cameraAction) cameraAction();
}

const std::vector<engine::Vec3>& CameraFollow::listPlayers() {
  hips.clear();
  EnemyManager* m = enemyManager ? enemyManager.Get() : EnemyManager::Instance();
  if (m)
    for (const auto& hip : m->Enemies())
      if (hip) hips.push_back(hip->position());
  if (Player* p = Player::instance.Get())
    if (p->Hip()) hips.push_back(p->Hip()->transform()->position());
  return hips;
}

void CameraFollow::Following() {
  const std::vector<engine::Vec3>& points = listPlayers();
  engine::Camera* cam = mainCam.Get();
  if (points.empty() || !cam) return;

  float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const engine::Vec3& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  const float hipsLeft = left, hipsRight = right, hipsTop = top, hipsBottom = bottom;
  left -= 5;
  right += 5;
  top += 5;
  bottom -= 5;
  boxWidth = right - left;
  boxHeight = top - bottom;
  // The box height the screen must show: a box wider than the screen's shape is fitted by width.
  fitHeight = boxWidth > boxHeight * screenXScale ? boxWidth / screenXScale : boxHeight;
  // The angle under which that height is seen from 50 units away.
  fitFov = 2 * std::atan(fitHeight / 100) * 57.29578f;
  targetFov = std::min(fitFov * fovMargin, maxFov);

  // The view stays inside the arena's real walls, floor and ceiling (plus the margin). The top
  // limit is not lowered further: a fighter pressed to the ceiling keeps its head and bar in view.
  engine::Vec2 half = VisibleHalfSize();
  engine::Vec2 mid = WallDetector::mapCentre;
  targetCentre = {ClampCentre((left + right) * 0.5f, mid.x + half.x - mapPosX, mid.x + mapPosX - half.x),
                  ClampCentre((bottom + top) * 0.5f, mid.y + half.y - mapPosY, mid.y + mapPosY + topRoom - half.y), 0};

  float dt = engine::Time::deltaTime();
  if (isOnNextWave) {
    moveSmoothTime = zoomSmoothTime = 0.35f;
  } else {
    // The faster the camera already moves or zooms, the more briskly it keeps up.
    moveSmoothTime = engine::SmoothDamp(
        moveSmoothTime, baseMoveSmoothTime - 0.01f * moveBriskness * std::sqrt(moveVelocity.Magnitude()),
        moveSmoothVelocity, 0.1f, dt);
    zoomSmoothTime = engine::SmoothDamp(zoomSmoothTime,
                                        baseZoomSmoothTime - 0.001f * zoomBriskness * std::sqrt(std::abs(fovVelocity)),
                                        zoomSmoothVelocity, 0.1f, dt);
  }
  // Scaled smoothing times against the scaled frame step: the same pace in real time during
  // slow motion, and no motion at all while paused.
  float scale = engine::Time::timeScale();
  transform()->SetPosition(
      engine::SmoothDamp(transform()->position(), targetCentre, moveVelocity, moveSmoothTime * scale, dt));
  float zoomTime = targetFov > cam->fieldOfView ? zoomSmoothTime * zoomOutShare : zoomSmoothTime;
  cam->fieldOfView = engine::SmoothDamp(cam->fieldOfView, targetFov, fovVelocity, zoomTime * scale, dt);
  if (keepInside > 0 && dt > 0) KeepInView(hipsLeft, hipsRight, hipsBottom, hipsTop);
}

void CameraFollow::KeepInView(float left, float right, float bottom, float top) {
  // The smoothing lags a fighter flung across the arena; this catches up at once, only as far as
  // needed to keep every hip keepInside units within the view (its head and bar with it).
  engine::Camera* cam = mainCam.Get();
  float distance = std::abs(cam->transform()->position().z);
  float needHalfHeight =
      std::max((top - bottom) * 0.5f + keepInside, ((right - left) * 0.5f + keepInside) / screenXScale);
  float needFov = std::min(2 * std::atan(needHalfHeight / distance) * engine::kRad2Deg, maxFov);
  if (cam->fieldOfView < needFov) cam->fieldOfView = needFov;
  engine::Vec2 half = VisibleHalfSize();
  engine::Vec3 at = transform()->position();
  at.x = ClampCentre(at.x, right + keepInside - half.x, left - keepInside + half.x);
  at.y = ClampCentre(at.y, top + keepInside - half.y, bottom - keepInside + half.y);
  engine::Vec2 mid = WallDetector::mapCentre;
  at.x = ClampCentre(at.x, mid.x + half.x - mapPosX, mid.x + mapPosX - half.x);
  at.y = ClampCentre(at.y, mid.y + half.y - mapPosY, mid.y + mapPosY + topRoom - half.y);
  transform()->SetPosition(at);
}

void CameraFollow::Normalizing() {
  float dt = engine::Time::deltaTime();
  float t = 0.1f * engine::Time::timeScale();
  transform()->SetPosition(engine::SmoothDamp(transform()->position(), home, moveVelocity, t, dt));
  if (engine::Camera* cam = mainCam.Get())
    cam->fieldOfView = engine::SmoothDamp(cam->fieldOfView, maxFov, fovVelocity, t, dt);
}

void CameraFollow::ResetCamera() {
  cameraAction = [this] { Normalizing(); };
}

}  // namespace brawlix
