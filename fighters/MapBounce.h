#pragma once
// The arena ground: a fighter that hits it is thrown back up in a short series of decaying pushes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "fighters/BounceConfig.h"

namespace engine {
class Rigidbody2D;
}

namespace brawlix {

class StickmanControl;

class MapBounce : public engine::Component {
 public:
  std::shared_ptr<BounceConfig> config;

  // The push the head gets on bounce i of a hit at speed v with side factor s.
  static float HeadPush(const BounceConfig& c, float v, float s, int i);

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  engine::Routine Bounce(engine::Ref<engine::Rigidbody2D> part, engine::Ref<engine::Rigidbody2D> head,
                         engine::Ref<StickmanControl> fighter, float v, float s);
};

}  // namespace brawlix
