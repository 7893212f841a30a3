/*
 * On touching an object with the dealer tag, pushes the fighter's head along the line from that
 * object to this one.
 */
#include "fighters/DamageDealer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/CollideTag.h"
#include "fighters/StickmanControl.h"

namespace brawlix {

void DamageDealer::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider || !collision.collider->gameObject()->CompareTag(ConstantString::EnemyDealer)) return;
  if (!stickman || !stickman->Head()) return;
  // Not normalised, so the push grows with the distance between the two centres.
  engine::Vec2 away = transform()->position().xy() - collision.collider->transform()->position().xy();
  stickman->Head()->AddForce(away * scale, engine::ForceMode2D::Force);
}

}  // namespace brawlix
