#pragma once
// The camera: a component whose Transform gives its position; it looks along its +z axis (the
// fight camera stands at z = -50 looking at the arena plane z = 0), x to the right, y up.
//
// Coordinate conventions (the UI follows them too):
//  - Viewport points: (0, 0) bottom-left to (1, 1) top-right of the game view; z is the distance
//    in world units in front of the camera.
//  - Screen points: pixels of the game view, origin at the BOTTOM-LEFT, y UP; z as above. Mouse
//    and touch positions from Input use the same space. (Renderer backends flip to their
//    top-left pixel rows internally; nothing above them sees that.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees (perspective)
  float orthographicSize = 5;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // the highest depth is the main camera (after the tag)
  Color backgroundColor = Color::Hex(0x1e2430);
  unsigned cullingMask = ~0u;  // object layers this camera draws

  // The game view's size in pixels; set by the render system from its renderer each frame
  // (1280 x 720 until then). All cameras share the one view.
  static void SetViewSize(int width, int height);
  static int viewWidth();
  static int viewHeight();
  int pixelWidth() const { return viewWidth(); }
  int pixelHeight() const { return viewHeight(); }
  float aspect() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // z of the argument is the distance in front of the camera.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Onto the world plane z = planeZ along the ray through the point (the arena plane by default).
  Vec3 ScreenToWorldPoint(Vec2 screen, float planeZ = 0) const;
  Vec3 ViewportToWorldPoint(Vec2 viewport, float planeZ = 0) const;

  // Screen pixels per world unit at that point (the zoom a sprite there is drawn with).
  float PixelsPerUnitAt(Vec3 world) const;
  // The map from a transform's local xy plane to screen points; exact for planes facing the
  // camera, as all 2D content does. False when the origin is not in front of the near plane.
  bool LocalToScreen(const Mat4& localToWorld, Affine2& out) const;

  // The enabled camera tagged "MainCamera" with the highest depth, else the enabled camera with
  // the highest depth; null when there is none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  Vec3 CameraToViewport(Vec3 c) const;
  Vec3 ViewportToCamera(Vec3 v) const;
};

}  // namespace engine
