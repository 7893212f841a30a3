#pragma once
// Base of the components that draw into the world: SpriteRenderer, TextMesh, ParticleSystem,
// SkeletonAnimation. While enabled and active it sits in a registry the render system walks each
// frame (no scene scan), sorted by sorting layer, order in layer, then creation.
// Subclasses that override OnEnable/OnDisable must call these.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;

  const std::string& sortingLayerName() const { return layerName_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  // Position of the sorting layer in drawing order.
  int sortingLayerValue() const;
  unsigned long long creationIndex() const { return creation_; }

  // Appends this frame's geometry (screen pixels) to ctx.list.
  virtual void Draw(DrawContext& ctx) = 0;
  // Advances animation or simulation; called after Update when wantsTick() is set.
  virtual void Tick(float /*dt*/, float /*unscaledDt*/) {}
  bool wantsTick() const { return ticks_; }

  void OnEnable() override;
  void OnDisable() override;

  // The enabled, active drawables in no particular order.
  static const std::vector<Drawable*>& Enabled();

 protected:
  void SetWantsTick(bool on) { ticks_ = on; }

 private:
  std::string layerName_ = "Default";
  int order_ = 0;
  unsigned long long creation_;
  mutable int layerValue_ = 0;
  mutable unsigned layerVersion_ = 0;
  int index_ = -1;
  bool ticks_ = false;
};

}  // namespace engine
