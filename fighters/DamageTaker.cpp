/*
 * Turns a collision on a limb segment into knock-back, sound, effects and damage for its fighter.
 * Hit runs as a routine: it gathers the facts in a Blow, pushes the segment through BodyPart, then
 * goes to ShowImmunity or to TakeBlow, which works out the damage and asks the shield before it
 * wounds. collideString is the gate they share: Wound empties it and Hit refills it after the
 * wait. Awake has to run first, as it fills that string, the component references, the joint
 * limits and config.
 */
#include "fighters/DamageTaker.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/AttachedObject.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/FightStats.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponHandling.h"
#include "fighters/WeaponManager.h"
#include "foundation/AudioController.h"
#include "foundation/PhysicsLayers.h"
#include "match/BodyCorpse.h"
#include "match/CollisionFXController.h"
#include "match/DamageShowerController.h"
#include "match/MissionController.h"
#include "match/PowerUpEvent.h"
#include "match/SlowmotionDetector.h"

namespace brawlix {

float DamageTaker::PanAt(engine::Vec2 p) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0;
  // Not hard left or right at the screen's edges: a hit should never come from one ear only.
  return std::clamp(cam->WorldToViewportPoint({p.x, p.y, 0}).x * 2 - 1, -1.0f, 1.0f) * kPanWidth;
}

void DamageTaker::Awake() {
  collideString = CollideTagName(collideTag);
  partRb = GetComponent<engine::Rigidbody2D>();
  partSp = GetComponent<engine::SpriteRenderer>();
  bodyPart = GetComponent<BodyPart>();
  joint = GetComponent<engine::HingeJoint2D>();
  if (bodyPart) control = bodyPart->BodyControl();
  if (joint) {
    normalJointLimit = joint->limits();
    // The wider range is used while a hit plays out. Limits of -30 to 30 with extendJointAngle
    // (10, 20) become -40 to 50.
    extendJointLimit = {normalJointLimit.min - extendJointAngle.x, normalJointLimit.max + extendJointAngle.y};
  }
  if (partSp) defaultColor = partSp->color;
  // A segment given no shared tuning gets a default one, since later methods read config directly.
  if (!config) config = std::make_shared<CollisionEffectConfig>();
}

void DamageTaker::SetControl(StickmanControl* c) { control = c; }

void DamageTaker::HurtingColorChange(float fadeValue, engine::Color color) {
  if (!partSp) return;
  // Clear stands for "back to the colour saved in Awake"; the alpha comes from fadeValue either
  // way.
  engine::Color base = color == engine::Color::Clear() ? defaultColor : color;
  partSp->color = {base.r, base.g, base.b, fadeValue};
}

void DamageTaker::OnCollisionEnter2D(const engine::Collision2D& collision) { StartRoutine(Hit(collision)); }

int DamageTaker::ScaledDamage(int attackerDamage, float segmentScale, float weaponScale) {
  const int onSegment = static_cast<int>(segmentScale * static_cast<float>(attackerDamage));
  return static_cast<int>(weaponScale * static_cast<float>(onSegment));
}

// An ability that returns 0 keeps the scaled damage but still sets the text style.
DamageTaker::HitDamage DamageTaker::AfterAbility(int scaledDamage, const AbilityInfo& fired) {
  return {fired.modifyDamaged >= 1 ? fired.modifyDamaged : scaledDamage, fired.modifyTextType};
}

// Dividing by the cosine lets a slanted hit reach the threshold at a lower speed: at 60 degrees
// the cosine is 0.5, so speed 3 counts as 6. At exactly 90 degrees the division is avoided and any
// movement tears. A velocity pointing against the normal never does. With a zero normal or no
// movement the cosine is taken as 1, so the bare speed decides.
bool DamageTaker::TearsBlood(engine::Vec2 segmentVelocity, engine::Vec2 normal, float threshold) {
  const float speed = segmentVelocity.Magnitude();
  const float lengths = speed * normal.Magnitude();
  const float cosine = lengths < 1e-15f ? 1.0f : engine::Vec2::Dot(normal, segmentVelocity) / lengths;
  const bool tears = cosine == 0 ? speed > 0 : speed / cosine >= threshold;
  return cosine >= 0 && tears;
}

// The parry sound, then a block or the damage, then a second of real time before this segment
// can be hurt again (none after a shield's block).
engine::Routine DamageTaker::Hit(engine::Collision2D c) {
  Blow blow;
  blow.fighter = control.Get();
  if (!blow.fighter || !c.collider) co_return;
  // Without contact points the segment's own position stands in, and the zero normal leaves no
  // direction to push along.
  blow.point = c.contactCount > 0 ? c.contacts[0].point : transform()->position().xy();
  blow.normal = c.contactCount > 0 ? c.contacts[0].normal : engine::Vec2{};
  if (particlesHolder) particlesHolder->SetPosition({blow.point.x, blow.point.y, 0});

  const std::string& t = c.collider->gameObject()->tag();
  // After a wound collideString is empty, so the dealer's tag no longer matches until Hit refills
  // it. "Trap" is compared separately and does not depend on that string.
  if (t != collideString && t != "Trap") co_return;
  blow.fromTrap = t == "Trap";

  blow.onPlayer = dynamic_cast<Player*>(blow.fighter) != nullptr;
  if (joint) joint->SetLimits(extendJointLimit);

  blow.attacker = c.collider->gameObject()->GetComponentInParent<AttachedObject>(true);
  blow.weapon = dynamic_cast<Weapon*>(blow.attacker);
  // The attached object's own body is preferred; the collision's body serves when there is none.
  // Its speed sets the knock-back, so a faster swing pushes harder.
  engine::Rigidbody2D* attackerBody = blow.attacker && blow.attacker->rbody ? blow.attacker->rbody.Get() : c.rigidbody;
  float attackerSpeed = attackerBody ? attackerBody->velocity().Magnitude() : 0;
  if (bodyPart)
    bodyPart->OnCollision(blow.point, blow.normal, config->GetScale(attackerSpeed) * forceScale, config->weaponScale);

  // Read before the damage is dealt, because a knocked-out weapon is detached by the time
  // PlayHitSound asks whether the segment held one.
  blow.held = bodyPart ? bodyPart->weaponAttached.Get() : nullptr;
  blow.pan = PanAt(blow.point);
  PlayParry(blow);

  bool coolDown = true;
  if (damagedScale == 0 || blow.fighter->isImmune)
    ShowImmunity(blow);
  else
    coolDown = TakeBlow(blow, c);

  if (coolDown) co_await engine::RealSeconds(1);
  // Undoes what the hit changed: the emptied tag string, the tint and the widened joint limits.
  // The shield path gets here without waiting.
  collideString = CollideTagName(collideTag);
  gameObject()->SetActive(true);
  HurtingColorChange(1, engine::Color::Clear());
  if (joint) joint->SetLimits(normalJointLimit);
}

// Hit sounds come from where the hit is on screen. Each scope ends before the routine waits, so
// the position never leaks to sounds started elsewhere meanwhile.
void DamageTaker::PlayParry(const Blow& blow) const {
  AudioController* audio = AudioController::Instance();
  if (!blow.weapon || !blow.held || !blow.onPlayer || !audio) return;
  engine::PanScope from(blow.pan);
  // Steel rings only when both weapons are steel; any other pairing uses the other sound.
  audio->WeaponParry(blow.weapon->material == WeaponMaterial::Steel && blow.held->material == WeaponMaterial::Steel
                         ? WeaponMaterial::Steel
                         : WeaponMaterial::Other);
}

void DamageTaker::ShowImmunity(const Blow& blow) const {
  auto* otherTaker = blow.attacker ? blow.attacker->GetComponent<DamageTaker>() : nullptr;
  // Shown for a player struck by a weapon or by a segment that is itself immune; other touches
  // pass silently.
  if (!blow.onPlayer || !(blow.weapon || (otherTaker && otherTaker->damagedScale == 0))) return;
  if (AudioController* audio = AudioController::Instance()) {
    engine::PanScope from(blow.pan);
    audio->DefaultBlock();
  }
  if (auto* fx = CollisionFXController::Instance()) fx->Spawn({blow.point.x, blow.point.y, 0}, CollisionFX::Dust);
}

// Returns whether the segment needs its cool-down. The damage comes first because CheckShield is
// given the amount, so an offensive ability has already been asked even when the shield then stops
// the blow.
bool DamageTaker::TakeBlow(const Blow& blow, engine::Collision2D& contact) {
  if (blow.onPlayer) engine::Device::Vibrate(80);
  const HitDamage damage = DamageOf(blow, contact);
  if (blow.fighter->CheckShield(&contact, damage.amount)) {
    ShowShieldBlock(blow, damage.text);
    return false;
  }
  Wound(blow, damage);
  return true;
}

DamageTaker::HitDamage DamageTaker::DamageOf(const Blow& blow, engine::Collision2D& contact) {
  Unit* owner = blow.attacker ? blow.attacker->Control() : nullptr;
  // An attacker without an owning unit deals 0.
  const int attackerDamage = owner ? owner->Damage() : 0;
  const float segmentScale = blow.fromTrap ? damagedScale * trapScale : damagedScale;
  if (!blow.weapon) {
    // Counts a hit on an enemy's head by something other than a weapon, before the shield is
    // asked.
    if (bodyPart && bodyPart->isHead && dynamic_cast<EnemyAI*>(blow.fighter))
      if (auto* missions = MissionController::Instance()) ++missions->missionChanging.headshotTime;
    return {ScaledDamage(attackerDamage, segmentScale)};
  }
  const int scaled = ScaledDamage(attackerDamage, segmentScale, blow.weapon->damageScale);
  AbilityInfo fired;
  // The ability is offered the damage with both scales already applied, so a replacement it
  // returns is final and is not scaled again.
  if (blow.weapon->SpecialAbility(AbilityType::Offense, fired, this, &contact, scaled))
    return AfterAbility(scaled, fired);
  return {scaled};
}

void DamageTaker::ShowShieldBlock(const Blow& blow, TextType text) const {
  if (auto* numbers = DamageShowerController::Instance())
    numbers->Spawn({blow.point.x, blow.point.y, 0}, blow.onPlayer ? CollideTag::PlayerDealer : CollideTag::EnemyDealer,
                   0, text);
  ++FightStats::Current().blocked;
}

void DamageTaker::Wound(const Blow& blow, HitDamage damage) {
  const engine::Vec3 at{blow.point.x, blow.point.y, 0};
  const engine::Vec2 velocity = partRb ? partRb->velocity() : engine::Vec2{};
  if (TearsBlood(velocity, blow.normal, config->bloodTearThreshold))
    if (auto* fx = CollisionFXController::Instance()) fx->BloodSpawn(at, velocity, particlesHolder.Get());
  if (auto* fx = CollisionFXController::Instance()) fx->Spawn(at, CollisionFX::Impulse);
  // Tints the segment green at 0.45 alpha until Hit restores its colour.
  HurtingColorChange(0.45f, {0, 1, 0, 1});
  KnockOutOnArmHit(blow);

  FightStats& stats = FightStats::Current();
  (blow.onPlayer ? stats.hitsTaken : stats.hitsDealt) += 1;
  (blow.onPlayer ? stats.damageTaken : stats.damageDealt) += damage.amount;
  stats.NoteHit(engine::Time::unscaledTime());
  blow.fighter->TakeDamage(damage.amount);
  if (auto* numbers = DamageShowerController::Instance()) numbers->Spawn(at, collideTag, damage.amount, damage.text);
  // Closes the gate for this segment; other segments have their own string and can still be hurt.
  collideString.clear();
  PlayHitSound(blow);
}

void DamageTaker::KnockOutOnArmHit(const Blow& blow) {
  if (!blow.onPlayer || !bodyPart) return;
  StickmanControl* fighter = blow.fighter;
  const BodyPart* self = bodyPart.Get();
  // A hit on the hand or on the arm of a side counts against the weapon in that side's hand.
  const bool right =
      self == fighter->GetPart(BodyPartName::HandRight) || self == fighter->GetPart(BodyPartName::ArmRight);
  const bool left = self == fighter->GetPart(BodyPartName::HandLeft) || self == fighter->GetPart(BodyPartName::ArmLeft);
  if (!right && !left) return;
  const Hand side = right ? Hand::Right : Hand::Left;
  BodyPart* hand = fighter->GetHand(side);
  if (gameObject()->layer() == layer::kPlayerArms && hand && hand->weaponAttached)
    TryToDropWeapon(hand, side, blow.normal);
}

void DamageTaker::PlayHitSound(const Blow& blow) const {
  AudioController* audio = AudioController::Instance();
  if (!audio) return;
  engine::PanScope from(blow.pan);
  // A weapon striking a segment that holds a weapon makes no sound here; for a player PlayParry
  // has already played it.
  if (blow.weapon && !blow.held)
    blow.weapon->material == WeaponMaterial::Other ? audio->DefaultCollision()
                                                   : audio->WeaponHit(blow.weapon->material, blow.onPlayer);
  else if (!blow.weapon)
    audio->DefaultCollision();
}

void DamageTaker::TryToDropWeapon(BodyPart* hand, Hand whichHand, engine::Vec2 normalVt) {
  if (auto* bar = PowerUpEvent::Instance()) bar->ActiveRandomWeaponItem(true);
  if (!hand || !hand->weaponAttached) return;
  Weapon* w = hand->weaponAttached.Get();
  // Without its dealer tag the falling weapon no longer passes the tag test in Hit.
  w->gameObject()->SetTag("Untagged");
  if (w->slowmotionDetector) w->slowmotionDetector->gameObject()->SetActive(false);
  if (auto* manager = WeaponManager::Instance()) manager->WeaponRemove(whichHand, false);
  auto* body = w->GetComponent<engine::Rigidbody2D>();
  // A weapon without a body of its own needs one before it can be thrown and fall.
  if (!body) body = w->gameObject()->AddComponent<engine::Rigidbody2D>();
  float handSpeed = hand->partRb ? hand->partRb->velocity().Magnitude() : 0;
  // With forceScale 1, the default config and a hand speed of 10, m is 12 + 10 * 1.2 = 24, and the
  // impulse is 3.6 along the normal.
  float m = forceScale * (config->minimumScale + handSpeed * config->increasingRate);
  engine::Vec2 impulse = normalVt * (m * 0.15f);
  body->AddForce(impulse, engine::ForceMode2D::Impulse);
  if (w->specialHandling) w->specialHandling->OnDropped(impulse);
  w->gameObject()->AddComponent<BodyCorpse>();
  // Empties the hand, so a later hit on this arm finds nothing to drop.
  hand->weaponAttached = nullptr;
}

}  // namespace brawlix
