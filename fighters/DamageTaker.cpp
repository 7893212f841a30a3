#include "fighters/DamageTaker.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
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
    extendJointLimit = {normalJointLimit.min - extendJointAngle.x, normalJointLimit.max + extendJointAngle.y};
  }
  if (partSp) defaultColor = partSp->color;
  if (!config) config = std::make_shared<CollisionEffectConfig>();
}

void DamageTaker::HurtingColorChange(float fadeValue, engine::Color color) {
  if (!partSp) return;
  engine::Color base = color == engine::Color::Clear() ? defaultColor : color;
  partSp->color = {base.r, base.g, base.b, fadeValue};
}

void DamageTaker::OnCollisionEnter2D(const engine::Collision2D& collision) { StartRoutine(Hit(collision)); }

engine::Routine DamageTaker::Hit(engine::Collision2D c) {
  StickmanControl* fighter = control.Get();
  if (!fighter || !c.collider) co_return;
  engine::Vec2 p = c.contactCount > 0 ? c.contacts[0].point : transform()->position().xy();
  engine::Vec2 n = c.contactCount > 0 ? c.contacts[0].normal : engine::Vec2{};
  if (particlesHolder) particlesHolder->SetPosition({p.x, p.y, 0});

  const std::string& t = c.collider->gameObject()->tag();
  if (t != collideString && t != "Trap") co_return;

  bool isPlayer = dynamic_cast<Player*>(fighter) != nullptr;
  bool restoreNow = false;
  if (joint) joint->SetLimits(extendJointLimit);

  AttachedObject* attacker = c.collider->gameObject()->GetComponentInParent<AttachedObject>(true);
  auto* weapon = dynamic_cast<Weapon*>(attacker);
  engine::Rigidbody2D* attackerBody = attacker && attacker->rbody ? attacker->rbody.Get() : c.rigidbody;
  float attackerSpeed = attackerBody ? attackerBody->velocity().Magnitude() : 0;
  if (bodyPart) bodyPart->OnCollision(p, n, config->GetScale(attackerSpeed) * forceScale, config->weaponScale);

  Weapon* held = bodyPart ? bodyPart->weaponAttached.Get() : nullptr;
  AudioController* audio = AudioController::Instance();
  // Hit sounds come from where the hit is on screen. Each scope ends before the routine waits, so
  // the position never leaks to sounds started elsewhere meanwhile.
  const float pan = PanAt(p);
  if (weapon && held && isPlayer && audio) {
    engine::PanScope from(pan);
    audio->WeaponParry(weapon->material == WeaponMaterial::Steel && held->material == WeaponMaterial::Steel
                           ? WeaponMaterial::Steel
                           : WeaponMaterial::Other);
  }

  if (damagedScale == 0 || fighter->isImmune) {
    auto* otherTaker = attacker ? attacker->GetComponent<DamageTaker>() : nullptr;
    if (isPlayer && (weapon || (otherTaker && otherTaker->damagedScale == 0))) {
      if (audio) {
        engine::PanScope from(pan);
        audio->DefaultBlock();
      }
      if (auto* fx = CollisionFXController::Instance()) fx->Spawn({p.x, p.y, 0}, CollisionFX::Dust);
    }
  } else {
    if (isPlayer) engine::Device::Vibrate(80);
    Unit* owner = attacker ? attacker->Control() : nullptr;
    int base = owner ? owner->Damage() : 0;
    int amount = static_cast<int>(damagedScale * static_cast<float>(base));
    TextType textType = TextType::Damage;
    if (weapon) {
      amount = static_cast<int>(weapon->damageScale * static_cast<float>(amount));
      AbilityInfo info;
      if (weapon->SpecialAbility(AbilityType::Offense, info, this, &c, amount)) {
        if (info.modifyDamaged >= 1) amount = info.modifyDamaged;
        textType = info.modifyTextType;
      }
    } else if (bodyPart && bodyPart->isHead && dynamic_cast<EnemyAI*>(fighter)) {
      if (auto* missions = MissionController::Instance()) ++missions->missionChanging.headshotTime;
    }

    if (fighter->CheckShield(&c, amount)) {
      if (auto* numbers = DamageShowerController::Instance())
        numbers->Spawn({p.x, p.y, 0}, isPlayer ? CollideTag::PlayerDealer : CollideTag::EnemyDealer, 0, textType);
      ++FightStats::Current().blocked;
      restoreNow = true;
    } else {
      // Blood only when the segment itself moves hard along the hit; moving straight across it
      // (cosine 0) divides to infinity and passes, moving against it never does.
      engine::Vec2 v = partRb ? partRb->velocity() : engine::Vec2{};
      float lengths = v.Magnitude() * n.Magnitude();
      float cosine = lengths < 1e-15f ? 1.0f : engine::Vec2::Dot(n, v) / lengths;
      bool tears = cosine == 0 ? v.Magnitude() > 0 : v.Magnitude() / cosine >= config->bloodTearThreshold;
      if (cosine >= 0 && tears)
        if (auto* fx = CollisionFXController::Instance()) fx->BloodSpawn({p.x, p.y, 0}, v, particlesHolder.Get());
      if (auto* fx = CollisionFXController::Instance()) fx->Spawn({p.x, p.y, 0}, CollisionFX::Impulse);
      HurtingColorChange(0.45f, {0, 1, 0, 1});

      if (isPlayer && bodyPart) {
        auto* self = bodyPart.Get();
        bool right =
            self == fighter->GetPart(BodyPartName::HandRight) || self == fighter->GetPart(BodyPartName::ArmRight);
        bool left = self == fighter->GetPart(BodyPartName::HandLeft) || self == fighter->GetPart(BodyPartName::ArmLeft);
        if (right || left) {
          int layer = gameObject()->layer();
          engine::Log::Info("{}", engine::Layers::LayerToName(layer));
          BodyPart* hand = fighter->GetHand(right ? Hand::Right : Hand::Left);
          if (layer == 6 && hand && hand->weaponAttached) TryToDropWeapon(hand, right ? Hand::Right : Hand::Left, n);
        }
      }

      FightStats& stats = FightStats::Current();
      (isPlayer ? stats.hitsTaken : stats.hitsDealt) += 1;
      (isPlayer ? stats.damageTaken : stats.damageDealt) += amount;
      fighter->TakeDamage(amount);
      if (auto* numbers = DamageShowerController::Instance())
        numbers->Spawn({p.x, p.y, 0}, collideTag, amount, textType);
      collideString.clear();
      if (audio) {
        engine::PanScope from(pan);
        if (weapon && !held)
          weapon->material == WeaponMaterial::Other ? audio->DefaultCollision()
                                                    : audio->WeaponHit(weapon->material, isPlayer);
        else if (!weapon)
          audio->DefaultCollision();
      }
    }
  }

  if (!restoreNow) co_await engine::RealSeconds(1);
  collideString = CollideTagName(collideTag);
  gameObject()->SetActive(true);
  HurtingColorChange(1, engine::Color::Clear());
  if (joint) joint->SetLimits(normalJointLimit);
}

void DamageTaker::TryToDropWeapon(BodyPart* hand, Hand whichHand, engine::Vec2 normalVt) {
  if (auto* bar = PowerUpEvent::Instance()) bar->ActiveRandomWeaponItem(true);
  if (!hand || !hand->weaponAttached) return;
  Weapon* w = hand->weaponAttached.Get();
  w->gameObject()->SetTag("Untagged");
  if (w->slowmotionDetector) w->slowmotionDetector->gameObject()->SetActive(false);
  if (auto* manager = WeaponManager::Instance()) manager->WeaponRemove(whichHand, false);
  auto* body = w->GetComponent<engine::Rigidbody2D>();
  if (!body) body = w->gameObject()->AddComponent<engine::Rigidbody2D>();
  float handSpeed = hand->partRb ? hand->partRb->velocity().Magnitude() : 0;
  float m = forceScale * (config->minimumScale + handSpeed * config->increasingRate);
  engine::Vec2 impulse = normalVt * (m * 0.15f);
  body->AddForce(impulse, engine::ForceMode2D::Impulse);
  if (w->specialHandling) w->specialHandling->OnDropped(impulse);
  w->gameObject()->AddComponent<BodyCorpse>();
  hand->weaponAttached = nullptr;
}

}  // namespace brawlix
