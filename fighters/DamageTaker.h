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
#include "fighters/AbilityType.h"
#include "fighters/BodyPartName.h"
#include "fighters/CollideTag.h"
#include "fighters/CollisionEffectConfig.h"
#include "match/TextType.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace brawlix {

class AttachedObject;
class BodyPart;
class StickmanControl;
class Weapon;

class DamageTaker : public engine::Component {
 public:
  // How far to the sides hits are panned, of the full stereo width.
  static constexpr float kPanWidth = 0.75f;
  // The stereo position of a sound made at world point p: where it shows on screen.
  static float PanAt(engine::Vec2 p);

  // What a damaging hit takes off and how its number shows.
  struct HitDamage {
    int amount = 0;
    TextType text = TextType::Damage;
    bool operator==(const HitDamage&) const = default;
  };
  // The attacker's damage times the segment's scale, then times the weapon's (1 bare-handed), each
  // product cut to whole points.
  static int ScaledDamage(int attackerDamage, float segmentScale, float weaponScale = 1);
  // An offensive ability that fired puts its own amount in place of the scaled one when it has one
  // (1 or more), and its own style of number in any case.
  static HitDamage AfterAbility(int scaledDamage, const AbilityInfo& fired);
  // Blood when the segment itself moves hard along the hit normal: its speed over the cosine
  // between its velocity and the normal reaches the threshold. Moving straight across the normal
  // (cosine 0) divides to infinity and bleeds at any speed; moving against it never bleeds.
  static bool TearsBlood(engine::Vec2 segmentVelocity, engine::Vec2 normal, float threshold);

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
  // A further multiplier for a trap's blows (enemies are steered into traps far more than a
  // player lets itself be).
  float trapScale = 1;
  float forceScale = 1;
  engine::Ref<engine::Transform> particlesHolder;
  engine::Color defaultColor = engine::Color::White();

  CollideTag GetCollideTag() const { return collideTag; }
  float DamagedScale() const { return damagedScale; }
  BodyPart* GetBodyPart() const { return bodyPart.Get(); }
  StickmanControl* Control() const { return control.Get(); }
  void SetControl(StickmanControl* c);

  void TryToDropWeapon(BodyPart* hand, Hand whichHand, engine::Vec2 normalVt);
  void HurtingColorChange(float fadeValue, engine::Color color);

 protected:
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  engine::Routine Hit(engine::Collision2D contact);

 private:
  // What one contact brings: where, from whom, with what, on whom.
  struct Blow {
    StickmanControl* fighter = nullptr;
    bool onPlayer = false;
    engine::Vec2 point;
    engine::Vec2 normal;
    AttachedObject* attacker = nullptr;
    Weapon* weapon = nullptr;  // the attacker, when it is a weapon
    Weapon* held = nullptr;    // the weapon in this segment's hand
    bool fromTrap = false;
    float pan = 0;
  };
  void PlayParry(const Blow& blow) const;
  // A hit on an immune segment or fighter: the player hears and sees a block.
  void ShowImmunity(const Blow& blow) const;
  // Vibration, the damage, then the shield's block or the wound. True when the segment cools down.
  bool TakeBlow(const Blow& blow, engine::Collision2D& contact);
  // The damage with the weapon's ability fired on it; a bare-handed headshot on an enemy counts
  // for the missions.
  HitDamage DamageOf(const Blow& blow, engine::Collision2D& contact);
  void ShowShieldBlock(const Blow& blow, TextType text) const;
  void Wound(const Blow& blow, HitDamage damage);
  // A hit on the player's arm or hand layer knocks out the weapon held on that side.
  void KnockOutOnArmHit(const Blow& blow);
  void PlayHitSound(const Blow& blow) const;
};

}  // namespace brawlix
