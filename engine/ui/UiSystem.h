#pragma once
// The UI's hook into the frame loop, installed by the first canvas. Each frame:
//   BeginFrame  root canvases are fitted to the screen, then the render module's pointer queue
//               is routed through the EventSystem (so the InputSystem must be added before the
//               first canvas exists, as the app does: it fills the queue in its BeginFrame);
//   LateFrame   layout groups run and every rectangle is brought up to date;
//   drawing     every canvas is a DrawListProvider: the render system has it draw its tree
//               (UiRenderer) after the world, or among the world's layers for camera canvases.
// It also answers what UI code needs from the render module: the text cache, sorting-layer
// order and the screen size.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Canvas;
class TextCache;

class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;

  // The running Runtime's UI system, added on first use.
  static UiSystem& Ensure();
  static UiSystem* Find();

  // The text cache of the render module when it has one; otherwise one that only measures.
  static TextCache& Texts();
  // Draw order of a sorting layer (unknown names sort as "Default").
  static int SortingLayerValue(const std::string& name);

  // Pixels the root canvases cover: the render target's size, unless pinned (tests, captures).
  Vec2 screenSize() const;
  void PinScreenSize(Vec2 pixels);
  void UnpinScreenSize();

  // Fits one root canvas to its screen area now.
  void FitCanvas(Canvas* canvas) const;
  void FitAllCanvases() const;
  // Fits canvases, runs layouts and refreshes every rectangle.
  void UpdateLayout() const;
  // Whether LateFrame lays out every canvas (on unless switched off). A run that neither draws nor
  // reads its UI switches it off: a rectangle still comes up to date when read, and pointer routing
  // lays everything out before it hit-tests; only the layout groups wait until then.
  void SetFrameLayout(bool on) { frameLayout_ = on; }
  bool frameLayout() const { return frameLayout_; }

  void BeginFrame() override;
  void LateFrame() override;

 private:
  bool pinned_ = false;
  bool frameLayout_ = true;
  Vec2 pinnedSize_{1920, 1080};
  std::unique_ptr<TextCache> measureOnly_;
};

}  // namespace engine
