#pragma once
// Base of the weapons that need behaviour of their own (thrown, chained, wrist-held).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "fighters/BodyPartName.h"

namespace brawlix {

class BodyPart;
class StickmanControl;
class Weapon;

class WeaponHandling : public engine::Component {
 public:
  engine::Ref<Weapon> weapon;
  Hand hand = Hand::Right;
  engine::Ref<BodyPart> handHolder;
  engine::Ref<StickmanControl> stickman;

  virtual void OnInit() {}
  virtual void OnDropped(engine::Vec2 droppingForce) { (void)droppingForce; }
  virtual void OnBeforeDestroyed() {}

 protected:
  // Finds the holder, the weapon and the holding hand, then OnInit.
  void Awake() override;
};

}  // namespace brawlix
