#pragma once
// A cue that the game is in slow motion: a dark vignette over the edges of the view that shows
// as the time scale drops and fades out as it climbs back. It follows the slow motion only (not
// the pause, nor the calm between waves) and eases on real time, so it never pops.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace brawlix {

class SlowmotionCue : public engine::Component {
 public:
  // The full-screen image that draws the vignette; its alpha is driven here.
  engine::Ref<engine::Image> image;
  // Alpha at the deepest slow motion.
  float maxAlpha = 0.8f;
  // Seconds of real time to ease most of the way to a new strength.
  float ease = 0.08f;

  // How strong the cue is now, 0 to 1.
  float Strength() const { return strength_; }
  // The strength the time scale asks for: 1 at the slow-motion scale, 0 at full speed.
  static float TargetStrength();

 protected:
  void LateUpdate() override;

 private:
  float strength_ = 0;
};

}  // namespace brawlix
