#include "fighters/BodyPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/DamageTaker.h"
#include "fighters/StickmanControl.h"
#include "fighters/Weapon.h"

namespace brawlix {

void BodyPart::Awake() {
  joint = GetComponent<engine::HingeJoint2D>();
  partRb = GetComponent<engine::Rigidbody2D>();
  if (isTesting) {
    engine::GameObject* parent = gameObject()->Parent();
    engine::Log::Info("{} of {} is on testing!!", name(), parent ? parent->name() : std::string());
  }
}

StickmanControl* BodyPart::BodyControl() const { return dynamic_cast<StickmanControl*>(bodyControl.Get()); }

void BodyPart::Break(bool checkWeapon) {
  if (checkWeapon)
    if (Weapon* w = GetComponentInChildren<Weapon>(true)) w->gameObject()->SetTag("Untagged");
  gameObject()->SetLayer(10);
  if (engine::Rigidbody2D* rb = partRb ? partRb.Get() : GetComponent<engine::Rigidbody2D>()) {
    rb->SetSharedMaterial(nullptr);
    rb->SetGravityScale(1);
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
    engine::Vec2 v = rb->velocity();
    if (v.Magnitude() >= 10) rb->SetVelocity(v.Normalized() * 10);
  } else if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
    hinge->SetEnabled(false);
  }
  gameObject()->SetTag("Untagged");
  if (auto* taker = GetComponent<DamageTaker>()) engine::Destroy(taker);
  if (corpse) corpse->SetEnabled(true);
}

}  // namespace brawlix
