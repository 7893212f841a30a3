#pragma once
// The services object: one object, created once and surviving every scene load, that carries
// the ad wrapper, both bridges and their service components, and drains the services' answer
// queue each frame. The executable creates it at start; tests create it with Ensure().
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace brawlix {

class ServiceHost : public engine::Component {
 public:
  // The services object, created (with every service component wired) if there is none.
  static engine::GameObject* Ensure();

  void Update() override;
};

}  // namespace brawlix
