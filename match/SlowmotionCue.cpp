/*
 * Eases a stored strength toward a target worked out from the slow-motion controller's state and
 * the time scale, then applies it to the image's alpha and enabled flag.
 */
#include "match/SlowmotionCue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "match/SlowmotionConfig.h"
#include "match/SlowmotionController.h"

namespace brawlix {

float SlowmotionCue::TargetStrength() {
  SlowmotionController* slow = SlowmotionController::Instance();
  // Slowing, or climbing back (the recovery runs while the controller is enabled).
  if (!slow || !(slow->IsSlowing() || slow->enabled())) return 0;
  float low = slow->config ? slow->config->slowMaxScale : SlowmotionConfig{}.slowMaxScale;
  float s = engine::Time::timeScale();
  if (low >= SlowmotionController::MAX_TIMESCALE) return 0;
  // With a low of 0.4, a scale of 0.7 gives 0.3 / 0.6 = 0.5; the clamp holds scales below the low
  // at 1.
  return std::clamp((SlowmotionController::MAX_TIMESCALE - s) / (SlowmotionController::MAX_TIMESCALE - low), 0.0f,
                    1.0f);
}

void SlowmotionCue::LateUpdate() {
  float target = TargetStrength();
  float dt = engine::Time::unscaledDeltaTime();
  float k = ease > 0 ? 1 - std::exp(-dt / ease) : 1;
  strength_ += (target - strength_) * k;
  // The exponential ease only nears 0, so its tail is cut here to let the image be disabled.
  if (strength_ < 0.002f && target == 0) strength_ = 0;
  if (engine::Image* img = image.Get()) {
    engine::Color c = img->color();
    c.a = maxAlpha * strength_;
    img->SetColor(c);
    img->SetEnabled(strength_ > 0);
  }
}

}  // namespace brawlix
