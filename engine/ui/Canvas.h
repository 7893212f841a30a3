#pragma once
// The root of a UI tree. A root canvas covers the screen (or its camera's view) and is scaled from
// a 1920 x 1080 landscape reference: its rectangle is the screen in reference units. The scale
// matches width and height in log space as `matchWidthOrHeight` says; the default 1 matches the
// height, so a wider screen gets a wider canvas of the same 1080 units height (edge-anchored
// panels move out to the edges, central content keeps its size).
//
// Canvases draw in order of sorting layer, then sorting order, then hierarchy order; an overlay
// canvas draws over the world and over every camera canvas. A camera canvas is laid out the same
// way but is drawn with the world by its sorting layer, so world objects can sit between UI
// canvases. A nested canvas belongs to its parent's drawing unless it sets overrideSorting.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawListProvider.h"

namespace engine {

class RectTransform;
class Transform;

class Canvas : public Component, public DrawListProvider {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
  static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;

  // A new root canvas object (with its RectTransform).
  static Canvas* Create(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                        Transform* parent = nullptr);

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Nested canvases only: sort by this canvas's own layer and order instead of the parent's.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r);
  // 0 matches the width, 1 the height, values between blend in log space.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);

  // Screen pixels per reference unit (of the root canvas).
  float scaleFactor() const;
  // Pixel area the root covers: origin bottom-left, y up.
  Vec2 screenOrigin() const;
  Vec2 screenSize() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose sorting this one draws with (itself when root or overriding).
  const Canvas* sortingCanvas() const;
  // Draws and receives pointer events as its own unit (root or overriding).
  bool isSortingRoot() const { return sortingCanvas() == this; }
  RectTransform* rectTransform() const;

  // Sizes and places a root canvas for a screen area (pixels, y up). The UI system calls it each
  // frame; tests may call it directly.
  void FitToScreen(Vec2 origin, Vec2 size);

  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& Enabled();
  // Sorting roots in draw order (first drawn first).
  static std::vector<Canvas*> InDrawOrder();
  // Runs pending layouts and refreshes every enabled canvas's rectangles now.
  static void ForceUpdateCanvases();

  // Render hook: a sorting unit draws its tree; overlay canvases draw over the world, camera
  // canvases among the world's sorting layers.
  int sortingLayerValue() const override;
  bool drawsOverWorld() const override;
  void Draw(DrawContext& ctx) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Scale for a screen of that size against the reference (the matching rule above).
  static float ScaleFor(Vec2 screen, Vec2 reference, float match);

  Canvas();
  ~Canvas() override;
  // Changes whenever a canvas is made or destroyed or any object is reparented: "the canvas above
  // this object" is the same as long as it is. UI lookups cache against it, since walking up the
  // hierarchy through every object's components for each text and image each frame is costly.
  static unsigned long long TopologyStamp();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Vec2 reference_{kReferenceWidth, kReferenceHeight};
  float match_ = 1;
  float scale_ = 1;
  Vec2 screenOrigin_{};
  Vec2 screenSize_{kReferenceWidth, kReferenceHeight};
  mutable Ref<Canvas> root_;
  mutable unsigned long long rootStamp_ = 0;
};

}  // namespace engine
