#pragma once
// Sits on a throwing weapon's body object (contacts reach only the collider's and the body's
// objects) and hands its contacts to the handling.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace brawlix {

class Throwing;

class ThrowingContact : public engine::Component {
 public:
  engine::Ref<Throwing> throwing;

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace brawlix
