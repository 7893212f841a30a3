#pragma once
// The marker of a spot the player's fighter must reach: shown at a world position, it gives the
// tutorial its signal once a body enters its area.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CircleCollider2D;
}

namespace brawlix {

class TutorialCollisionDetector : public engine::Component {
 public:
  // The trigger area; its radius is the reach.
  engine::Ref<engine::CircleCollider2D> collider;
  // The pulsing ring shown while the marker waits ("point_click"); it fades once reached.
  engine::Ref<engine::GameObject> ring;

  void Show(engine::Vec2 pos);
  bool Armed() const { return armed_; }
  int Reached() const { return reached_; }

 protected:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void FixedUpdate() override;

 private:
  void Enter();
  bool armed_ = false;
  int reached_ = 0;
};

}  // namespace brawlix
