/*
 * Converts points between world, camera, viewport and screen space for perspective and
 * orthographic views, and keeps the registry of enabled cameras from which the main one is picked.
 * World points pass through the transform's inverse into camera space, then through
 * CameraToViewport; the way back runs ViewportToCamera, then the transform. Screen points are
 * viewport points scaled by the shared view size, so pixel results are right only once SetViewSize
 * has the current size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
int g_viewW = 1280, g_viewH = 720;
// The next run's window or headless size sets it again.
const ResetAtRunEnd resetViewSize{[] { Camera::SetViewSize(1280, 720); }};
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

void Camera::SetViewSize(int width, int height) {
  // At least 1 each way, because aspect() and the screen conversions divide by these.
  g_viewW = std::max(width, 1);
  g_viewH = std::max(height, 1);
}
int Camera::viewWidth() { return g_viewW; }
int Camera::viewHeight() { return g_viewH; }
float Camera::aspect() const { return static_cast<float>(g_viewW) / static_cast<float>(g_viewH); }

Vec3 Camera::CameraToViewport(Vec3 c) const {
  if (orthographic) {
    float h = orthographicSize;
    return {0.5f + c.x / (2 * h * aspect()), 0.5f + c.y / (2 * h), c.z};
  }
  // t is half the view's height at distance 1. With a 60 degree field, t is about 0.577, so at z =
  // 10 a point 5.77 units up lands on y = 1, the top edge.
  float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // Keeps the division finite for a point in the camera's own plane.
  float z = std::abs(c.z) > 1e-6f ? c.z : 1e-6f;
  return {0.5f + c.x / (2 * z * t * aspect()), 0.5f + c.y / (2 * z * t), c.z};
}

Vec3 Camera::ViewportToCamera(Vec3 v) const {
  if (orthographic) {
    float h = orthographicSize;
    return {(v.x - 0.5f) * 2 * h * aspect(), (v.y - 0.5f) * 2 * h, v.z};
  }
  float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  return {(v.x - 0.5f) * 2 * v.z * t * aspect(), (v.y - 0.5f) * 2 * v.z * t, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return CameraToViewport(transform()->InverseTransformPoint(world));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(g_viewW), v.y * static_cast<float>(g_viewH), v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return transform()->TransformPoint(ViewportToCamera(viewport));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(
      Vec3{screen.x / static_cast<float>(g_viewW), screen.y / static_cast<float>(g_viewH), screen.z});
}

Vec3 Camera::ViewportToWorldPoint(Vec2 viewport, float planeZ) const {
  // Two depths of one viewport point span the ray through it.
  Vec3 a = ViewportToWorldPoint(Vec3{viewport.x, viewport.y, orthographic ? 0.0f : 1e-3f});
  Vec3 b = ViewportToWorldPoint(Vec3{viewport.x, viewport.y, 1.0f});
  Vec3 d = b - a;
  // A ray parallel to the plane never meets it; the start point's x and y are used instead.
  if (std::abs(d.z) < 1e-9f) return {a.x, a.y, planeZ};
  // For an unscaled camera at z = -50 looking along +z, a.z is -49.999 and d.z 0.999, so plane 0
  // gives t of about 50.05.
  float t = (planeZ - a.z) / d.z;
  Vec3 p = a + d * t;
  p.z = planeZ;
  return p;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float planeZ) const {
  return ViewportToWorldPoint(Vec2{screen.x / static_cast<float>(g_viewW), screen.y / static_cast<float>(g_viewH)},
                              planeZ);
}

float Camera::PixelsPerUnitAt(Vec3 world) const {
  float h = static_cast<float>(g_viewH);
  if (orthographic) return h / (2 * orthographicSize);
  float z = transform()->InverseTransformPoint(world).z;
  if (z <= 1e-6f) return 0;
  return h / (2 * z * std::tan(fieldOfView * 0.5f * kDeg2Rad));
}

bool Camera::LocalToScreen(const Mat4& localToWorld, Affine2& out) const {
  const Mat4 toCamera = transform()->WorldToLocal() * localToWorld;
  Vec3 o = toCamera.MultiplyPoint({0, 0, 0});
  // Only perspective divides by depth, so only there is the origin tested; out stays unwritten on
  // false.
  if (!orthographic && o.z < nearClipPlane) return false;
  const float w = static_cast<float>(g_viewW), h = static_cast<float>(g_viewH);
  auto screen = [&](Vec3 c) {
    Vec3 v = CameraToViewport(c);
    return Vec2{v.x * w, v.y * h};
  };
  // The images of the origin and the two unit points fix the affine map: the differences are its
  // axes, the origin its offset.
  Vec2 so = screen(o);
  Vec2 sx = screen(toCamera.MultiplyPoint({1, 0, 0})) - so;
  Vec2 sy = screen(toCamera.MultiplyPoint({0, 1, 0})) - so;
  out = {sx.x, sx.y, sy.x, sy.y, so.x, so.y};
  return true;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Camera* c : Cameras()) {
    bool tagged = c->CompareTag("MainCamera");
    // The tag outranks depth: a tagged camera at depth 0 beats an untagged one at 10. On a full
    // tie the camera enabled first stays.
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth > best->depth)) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

void Camera::OnEnable() {
  auto& c = Cameras();
  if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void Camera::OnDisable() {
  auto& c = Cameras();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Keeps a destroyed camera's pointer out of the registry that main() walks; if it was already
// removed, this changes nothing.
Camera::~Camera() { Camera::OnDisable(); }

}  // namespace engine
