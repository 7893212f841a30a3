/*
 * Gives one limb segment its physical answer to a hit and lets it come loose from the fighter.
 * OnCollision pushes the segment's own body and, for a player, the hip as well. Break takes away
 * the tag, the hinge and the DamageTaker, so the loose piece no longer takes part in the fight.
 * Both use the body that Awake looks up.
 */
#include "fighters/BodyPart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/DamageTaker.h"
#include "fighters/Player.h"
#include "fighters/StickmanControl.h"
#include "fighters/Weapon.h"
#include "foundation/PhysicsLayers.h"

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
  gameObject()->SetLayer(layer::kLoose);
  // The lookup covers a segment whose partRb is empty. With no body at all, the hinge is still
  // switched off below.
  if (engine::Rigidbody2D* rb = partRb ? partRb.Get() : GetComponent<engine::Rigidbody2D>()) {
    rb->SetSharedMaterial(nullptr);
    rb->SetGravityScale(1);
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
    engine::Vec2 v = rb->velocity();
    // The cap keeps the direction: a velocity of (30, 40) has length 50 and becomes (6, 8).
    if (v.Magnitude() >= 10) rb->SetVelocity(v.Normalized() * 10);
  } else if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
    hinge->SetEnabled(false);
  }
  gameObject()->SetTag("Untagged");
  if (auto* taker = GetComponent<DamageTaker>()) engine::Destroy(taker);
  if (corpse) corpse->SetEnabled(true);
}

void BodyPart::OnCollision(engine::Vec2 p, engine::Vec2 n, float f, float w) {
  engine::Rigidbody2D* rb = partRb.Get();
  if (!rb) return;
  engine::Vec2 centre = transform()->position().xy();
  if (!collisionPoints.empty()) {
    // The marker whose offset points most along the hit steers the knock-back.
    engine::Vec2 chosen = centre;
    // Smallest angle wins. With n = (1, 0), a marker offset by (1, 1) at 45 degrees beats one
    // offset by (0, 1) at 90. If no marker is usable, chosen stays at the centre and the impulse
    // is zero.
    float best = 180;
    for (const auto& point : collisionPoints) {
      if (!point) continue;
      engine::Vec2 offset = point->position().xy() - centre;
      float lengths = offset.Magnitude() * n.Magnitude();
      if (lengths <= 0) continue;
      // Rounding can push the cosine just past 1 or -1, where acos gives NaN, hence the clamp.
      float angle = std::acos(std::clamp(engine::Vec2::Dot(offset, n) / lengths, -1.0f, 1.0f)) * engine::kRad2Deg;
      if (angle < best) {
        best = angle;
        chosen = point->position().xy();
      }
    }
    // The offset is not normalised, so a marker twice as far from the centre pushes twice as hard.
    rb->AddForceAtPosition((chosen - centre) * f, chosen, engine::ForceMode2D::Impulse);
  } else if (!weaponAttached) {
    rb->AddForceAtPosition(n * f, p, engine::ForceMode2D::Impulse);
  } else {
    rb->AddForceAtPosition(n * (f * w), p, engine::ForceMode2D::Force);
  }
  if (auto* player = dynamic_cast<Player*>(BodyControl()); player && player->Hip())
    player->Hip()->AddForce(n * (f * 25), engine::ForceMode2D::Force);
}

}  // namespace brawlix
