#pragma once
// A ragdoll fighter: ten limb segments with health, damage and death. The player and the enemy AI
// derive from it.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "fighters/BodyPartName.h"
#include "fighters/StickmanBaseStats.h"
#include "fighters/Unit.h"
#include "foundation/EventID.h"

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
struct Collision2D;
}  // namespace engine

namespace brawlix {

class BodyPart;
class Puppeteer;
class Weapon;

class StickmanControl : public Unit {
 public:
  // Developer switch: the control turns itself off when it first becomes active.
  bool isTesting = false;
  bool isDead = false;
  bool isImmune = false;
  bool isDamageUp = false;
  bool isBouncing = false;
  engine::Ref<engine::Rigidbody2D> head;
  std::shared_ptr<StickmanBaseStats> baseStats;
  // In BodyPartName order.
  std::vector<engine::Ref<BodyPart>> parts;
  EventID postEventID = EventID::None;
  engine::Ref<engine::SkeletonAnimation> healFX;
  engine::Ref<engine::SkeletonAnimation> shieldFX;
  engine::Ref<Puppeteer> puppeteer;
  engine::Ref<engine::Rigidbody2D> hip;

  engine::Rigidbody2D* Head() const { return head.Get(); }
  engine::Rigidbody2D* Hip() const { return hip.Get(); }
  EventID PostEventID() const { return postEventID; }
  void SetPostEventID(EventID id) { postEventID = id; }
  engine::SkeletonAnimation* HealFX() const { return healFX.Get(); }
  engine::SkeletonAnimation* ShieldFX() const { return shieldFX.Get(); }
  Puppeteer* GetPuppeteer() const { return puppeteer.Get(); }

  virtual void OnGameStart() = 0;
  virtual void ExtraStart() {}
  virtual void TakeDamage(int amount);
  virtual void ExtraDie(Weapon* rightWeapon, Weapon* leftWeapon) = 0;

  BodyPart* GetPart(BodyPartName name) const;
  BodyPart* GetHand(Hand hand) const;
  using Unit::SetHealth;
  // Sets the maximum; the current health too, or only cut down to the new maximum.
  void SetHealth(int value, bool isAlsoCurrentHealth);
  void Heal(int amount);
  // Heals a share of the maximum; returns the nominal amount even when the clamp gave less.
  int Heal(float percent);
  void OnHPChanged();
  void DamageUp();
  void DamageDown();
  bool CheckShield(const engine::Collision2D* contact, int amount);
  bool CheckShieldCore(BodyPart* bodyPart, const engine::Collision2D* contact, int amount);
  void Die();
  void BreakToPieces();
  void CheckDestroyHandling(const std::array<Weapon*, 2>& weapons);

 protected:
  void Awake() override;
};

}  // namespace brawlix
