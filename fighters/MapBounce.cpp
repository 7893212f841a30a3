/*
 * Turns a fighter's contact with the ground into an upward throw: one push on the segment that
 * hit, then a weakening push on the head each frame. The fighter's isBouncing flag spans the whole
 * series, so contacts of its other segments meanwhile start no second one.
 */
#include "fighters/MapBounce.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"

namespace brawlix {

float MapBounce::HeadPush(const BounceConfig& c, float v, float s, int i) {
  // Speed counts only between 10 and 20, so a soft touch still lifts and a hard fall has a
  // ceiling.
  float forceScale = c.massScale * s * std::pow(std::clamp(v, 10.0f, 20.0f), c.veloMultipleScale);
  float rate = v > 14 ? c.decreaseRate : c.decreaseRate * 0.5f;
  // The divisor grows with i: at rate 50 it is deltaStep on the first push and twice that at i =
  // 2.
  return forceScale / (c.deltaStep * (rate / 100.0f * static_cast<float>(i) + 1.0f));
}

void MapBounce::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!config || !collision.collider) return;
  auto* part = collision.collider->gameObject()->GetComponent<BodyPart>();
  if (!part) return;
  StickmanControl* fighter = part->BodyControl();
  if (!fighter || fighter->isDead || fighter->isBouncing) return;
  fighter->isBouncing = true;
  float v = collision.contactCount > 0 ? collision.contacts[0].relativeVelocity.Magnitude()
                                       : collision.relativeVelocity.Magnitude();
  float s = dynamic_cast<Player*>(fighter) ? config->playerScale : config->enemyScale;
  engine::Rigidbody2D* partRb = part->partRb ? part->partRb.Get() : collision.rigidbody;
  StartRoutine(Bounce(partRb, fighter->head, fighter, v, s));
}

engine::Routine MapBounce::Bounce(engine::Ref<engine::Rigidbody2D> part, engine::Ref<engine::Rigidbody2D> head,
                                  engine::Ref<StickmanControl> fighter, float v, float s) {
  // A copy, so that changes to the shared config cannot alter a bounce spread over several frames.
  const BounceConfig c = *config;
  // All pushes point straight up, whatever the direction of the impact.
  if (part) part->AddForce({0, c.massScale * s}, engine::ForceMode2D::Force);
  for (int i = 0; i < c.bouncingTime; ++i) {
    if (head) head->AddForce({0, HeadPush(c, v, s, i)}, engine::ForceMode2D::Force);
    co_await engine::EndOfFrame();
  }
  if (fighter) fighter->isBouncing = false;
}

}  // namespace brawlix
