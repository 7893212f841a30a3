/*
 * Runs a weapon that throws itself on a timer. OnInit finds the body and starts WaitToThrow, which
 * spins the picture, aims and calls Throw; a contact then either destroys the projectile or
 * returns the weapon to its place and restarts the wait. The body's simulated flag doubles as the
 * flying state.
 */
#include "fighters/Throwing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Player.h"
#include "fighters/ThrowingContact.h"
#include "fighters/Weapon.h"
#include "match/Ammo.h"
#include "match/BodyCorpse.h"

namespace brawlix {

void Throwing::OnInit() {
  throwingBody = GetComponentInParent<engine::Rigidbody2D>(true);
  if (!throwingBody) {
    engine::Log::Warning("Something wrong! {} has no body to throw", name());
    return;
  }
  // The picture that spins is the handling's own, not the first one anywhere on the body.
  if (auto* sr = GetComponentInChildren<engine::SpriteRenderer>(true)) rotating = sr->transform();
  bool byPlayer = stickman && dynamic_cast<Player*>(stickman.Get());
  // The aiming ray sees just the opposing side: enemy layers for the player's weapon, the Player
  // layer otherwise.
  collideMask = static_cast<int32_t>(byPlayer ? engine::Layers::GetMask({"Enemy", "Enemy2", "Enemy3"})
                                              : engine::Layers::GetMask({"Player"}));
  // Reuses a relay already on the body, so a second OnInit doesn't add another.
  auto* relay = throwingBody->GetComponent<ThrowingContact>();
  if (!relay) relay = throwingBody->gameObject()->AddComponent<ThrowingContact>();
  relay->throwing = this;
  waitToThrow = StartRoutine(WaitToThrow());
}

engine::Vec2 Throwing::AimDirection() const {
  engine::Vec2 origin = weapon ? weapon->transform()->position().xy() : transform()->position().xy();
  engine::Vec2 d = (transform()->position().xy() - origin).Normalized();
  // The direction runs from the weapon's origin to this object and is reversed for the right hand.
  return hand == Hand::Right ? -d : d;
}

bool Throwing::IsFlying() const { return throwingBody && throwingBody->simulated(); }

engine::Routine Throwing::WaitToThrow() {
  // With cooldown 3 and preparedTime 1, spinning starts at 2 s, aiming at 2.6 s, and the throw
  // comes by about 3.4 s.
  co_await engine::Seconds(cooldown - preparedTime);
  // Ends any earlier spin, so two routines don't both turn the picture.
  StopRoutine(cyclone);
  cyclone = StartRoutine(Cyclone());
  co_await engine::Seconds(preparedTime * 0.6f);
  float s = preparedTime * 0.6f;
  engine::Vec2 d = AimDirection();
  while (s < preparedTime * 1.4f) {
    s += engine::Time::fixedDeltaTime();
    d = AimDirection();
    engine::Vec2 from = weapon ? weapon->transform()->position().xy() : transform()->position().xy();
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from, d, engine::Physics2D::kInfinity, static_cast<unsigned>(collideMask));
    if (hit) {
      engine::Log::Info("{}", hit.collider->name());
      // A target in the line of fire triggers the throw at once; otherwise it goes off in the last
      // aimed direction when the window closes.
      break;
    }
    co_await engine::NextPhysicsStep();
  }
  Throw(d);
}

engine::Routine Throwing::Cyclone() {
  for (;;) {
    co_await engine::NextFrame();
    if (rotating) rotating->SetLocalEulerAngles({0, 0, spinAngle_});
    // Twenty degrees a frame makes a full turn in 18 frames, so the speed follows the frame rate.
    spinAngle_ += 20;
  }
}

void Throwing::Throw(engine::Vec2 d) {
  if (!throwingBody) return;
  throwingBody->SetSimulated(true);
  // Clearing old velocity makes the launch depend on the force alone.
  throwingBody->SetVelocity({0, 0});
  throwingBody->AddForce(d * forceScale, engine::ForceMode2D::Force);
}

void Throwing::OnThrownContact() {
  // Contacts while the weapon is held are ignored.
  if (!IsFlying()) return;
  // A knocked-out weapon's timed remover is not a projectile: that one comes back like a throw.
  auto* ammo = throwingBody->GetComponent<Ammo>();
  if (ammo && !dynamic_cast<BodyCorpse*>(ammo)) {
    engine::Destroy(throwingBody->gameObject());
    return;
  }
  // Simulation goes off first, so the weapon counts as held again before it is put back at its
  // local origin and the next cycle starts.
  throwingBody->SetSimulated(false);
  throwingBody->SetVelocity({0, 0});
  if (weapon) {
    weapon->transform()->SetLocalPosition({0, 0, 0});
    weapon->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  StopRoutine(cyclone);
  cyclone = {};
  StopRoutine(waitToThrow);
  waitToThrow = StartRoutine(WaitToThrow());
}

void Throwing::OnDropped(engine::Vec2 droppingForce) {
  if (!throwingBody) return;
  throwingBody->SetSimulated(true);
  // A drop is a single impulse, and simulating the body also makes IsFlying true.
  throwingBody->AddForce(droppingForce, engine::ForceMode2D::Impulse);
}

void Throwing::OnBeforeDestroyed() {
  // Ends waiting and spinning, so no throw fires after the owner's death.
  StopAllRoutines();
  waitToThrow = {};
  cyclone = {};
}

}  // namespace brawlix
