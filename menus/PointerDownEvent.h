#pragma once
// A press effect a button runs on press (Cast) and undoes on release (Recast). One effect can
// serve many buttons, so its per-button state lives on the button.
namespace engine {
class PointerEventData;
}

namespace brawlix {

class AnimatedButton;

class PointerDownEvent {
 public:
  virtual ~PointerDownEvent() = default;
  virtual void Cast(AnimatedButton* caller, engine::PointerEventData* e) = 0;
  virtual void Recast(AnimatedButton* caller, engine::PointerEventData* e) = 0;
};

// Scales the button's target on press and back on release.
class Pop : public PointerDownEvent {
 public:
  float scale = 0.9f;
  explicit Pop(float s = 0.9f) : scale(s) {}
  void Cast(AnimatedButton* caller, engine::PointerEventData* e) override;
  void Recast(AnimatedButton* caller, engine::PointerEventData* e) override;
};

// Shows the pressed picture (the button's target) while pressed.
class SpriteChange : public PointerDownEvent {
 public:
  void Cast(AnimatedButton* caller, engine::PointerEventData* e) override;
  void Recast(AnimatedButton* caller, engine::PointerEventData* e) override;
};

}  // namespace brawlix
