#pragma once
// A weapon whose striking end swings on a chain of linked bodies hung from the hand.
#include <vector>

#include "engine/core/Object.h"
#include "fighters/WeaponHandling.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace brawlix {

class Nunchakuing : public WeaponHandling {
 public:
  // The links, first one at the hand; the striking end is the last.
  std::vector<engine::Ref<engine::Rigidbody2D>> chains;
  // The swinging striking end: its blows count as the holder's.
  engine::Ref<Weapon> subWeapon;
  // Joins the first link to the hand.
  engine::Ref<engine::HingeJoint2D> chainJoint;

  void OnInit() override;
  void OnDropped(engine::Vec2 droppingForce) override;
  void OnBeforeDestroyed() override;
};

}  // namespace brawlix
