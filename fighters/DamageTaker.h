#pragma once
// Turns contacts of the opposing side on a limb segment into damage: knock-back, the damage with
// the weapon's scale and ability, a held shield's block, blood, the hurt tint, the player's weapon
// knock-out, the sound, and a one-second (real time) cool-down per segment.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "fighters/BodyPartName.h"
#include "fighters/CollideTag.h"
#include "fighters/CollisionEffectConfig.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace brawlix {

class BodyPart;
class StickmanControl;

class DamageTaker : public engine::Component {
 public:
  // How far to the sides hits are panned, of the full stereo width.
  static constexpr float kPanWidth = 0.75f;
  // The stereo position of a sound made at world point p: where it shows on screen.
  static float PanAt(engine::Vec2 p);

  CollideTag collideTag = CollideTag::EnemyDealer;
  // Degrees: x lowers the lower hinge limit during a hit, y raises the upper one.
  engine::Vec2 extendJointAngle{20, 20};
  // The tag that hurts this segment now; empty during the cool-down.
  std::string collideString;
  engine::Ref<engine::Rigidbody2D> partRb;
  engine::Ref<engine::SpriteRenderer> partSp;
  engine::Ref<BodyPart> bodyPart;
  engine::Ref<engine::HingeJoint2D> joint;
  engine::Ref<StickmanControl> control;
  engine::JointAngleLimits2D normalJointLimit;
  engine::JointAngleLimits2D extendJointLimit;
  std::shared_ptr<CollisionEffectConfig> config;
  // Multiplier of incoming damage; 0 makes the segment immune.
  float damagedScale = 1;
  float forceScale = 1;
  engine::Ref<engine::Transform> particlesHolder;
  engine::Color defaultColor = engine::Color::White();

  CollideTag GetCollideTag() const { return collideTag; }
  float DamagedScale() const { return damagedScale; }
  BodyPart* GetBodyPart() const { return bodyPart.Get(); }
  StickmanControl* Control() const { return control.Get(); }
  void SetControl(StickmanControl* c) { control = c; }

  void TryToDropWeapon(BodyPart* hand, Hand whichHand, engine::Vec2 normalVt);
  void HurtingColorChange(float fadeValue, engine::Color color);

 protected:
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  engine::Routine Hit(engine::Collision2D contact);
};

}  // namespace brawlix
