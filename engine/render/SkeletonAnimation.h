#pragma once
// The world variant of the skeletal-animation stand-in: an AnimationState drawn at the object's
// transform (animation units scaled by `scale`), advanced after Update by the render system.
// The UI variant wraps an AnimationState the same way inside a canvas.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/AnimationState.h"
#include "engine/render/Drawable.h"

namespace engine {

class AnimationSet;

class SkeletonAnimation : public Drawable {
 public:
  SkeletonAnimation();

  void SetAnimationSet(std::shared_ptr<const AnimationSet> set) { state_.SetAnimationSet(std::move(set)); }
  const std::shared_ptr<const AnimationSet>& animationSet() const { return state_.animationSet(); }
  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }

  // Track 0's animation; setting it plays that animation with `loop` (nothing when unchanged).
  std::string AnimationName() const { return state_.CurrentAnimationName(0); }
  void SetAnimationName(const std::string& name);

  bool loop = true;
  float timeScale = 1;
  bool useUnscaledTime = false;
  float scale = 1;  // world units per animation unit
  bool flipX = false;
  Color color = Color::White();  // tints the whole drawing

  void Tick(float dt, float unscaledDt) override;
  void Draw(DrawContext& ctx) override;

 private:
  AnimationState state_;
};

}  // namespace engine
