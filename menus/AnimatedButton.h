#pragma once
// The game's button: a tap plays its click sound and runs its bound callbacks (unless it offers
// an interstitial first and one was shown); press effects run on press and are undone on release.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/ClickSoundType.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace brawlix {

class PointerDownEvent;

class AnimatedButton : public engine::Component,
                       public engine::IPointerClickHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  engine::Event<> clickEvent;
  std::vector<std::shared_ptr<PointerDownEvent>> pointerDownEvents;
  engine::Ref<engine::RectTransform> eventTarget;
  ClickSoundType soundType = ClickSoundType::Default;
  bool hasInterAds = false;
  engine::Ref<engine::Image> mask;

  // Answers whether an interstitial is being shown now; the in-game controller sets it.
  static inline std::function<bool()> interAdsCheck;

  engine::Event<>& ClickEvent() { return clickEvent; }
  void SetClickEvent(engine::Event<> e) { clickEvent = std::move(e); }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  // Greys the button out (false) or brings it back (true).
  void Blur(bool isCounterCast);

  // Press state the shared Pop effect keeps per button: the scale to return to.
  bool popped = false;
  engine::Vec3 restingScale{1, 1, 1};

 protected:
  void OnDisable() override;
};

}  // namespace brawlix
