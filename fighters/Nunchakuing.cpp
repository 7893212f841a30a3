/*
 * Hangs a chain weapon from the hand and lets it go again. OnInit joins the chain to the hand's
 * body, hands the striking end its owner and sets the links moving; OnDropped undoes the joint and
 * throws the striking end. Chain and striking end are set up differently for the player and for
 * enemies.
 */
#include "fighters/Nunchakuing.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "match/SlowmotionDetector.h"

namespace brawlix {

void Nunchakuing::OnInit() {
  engine::Rigidbody2D* handBody = nullptr;
  if (handHolder)
    handBody = handHolder->rbody ? handHolder->rbody.Get() : handHolder->GetComponent<engine::Rigidbody2D>();
  if (chainJoint) chainJoint->SetConnectedBody(handBody);
  bool byPlayer = stickman && dynamic_cast<Player*>(stickman.Get());
  // The links keep to the side's layer so they never catch on their own fighter's limbs.
  int layer = handHolder ? handHolder->gameObject()->layer() : 0;
  if (byPlayer) {
    // The player's links use the layer named after the weapon hand. If no such layer exists the
    // index is negative and the hand's own layer stays.
    int weaponLayer = engine::Layers::NameToLayer(std::string("Weapon ") + HandName(hand));
    if (weaponLayer >= 0) layer = weaponLayer;
  }
  if (subWeapon) {
    subWeapon->bodyControl = stickman.Get();
    subWeapon->rbody = handBody;
    // The player's striking end is marked by layer, an enemy's by tag.
    if (byPlayer)
      subWeapon->gameObject()->SetLayer(layer);
    else
      subWeapon->gameObject()->SetTag("EnemyDealer");
  } else {
    engine::Log::Warning("Something wrong! {} has no striking end", name());
  }
  for (auto& link : chains) {
    if (!link) continue;
    // Done last, once the joint already has the hand's body to hold on to.
    link->SetBodyType(engine::RigidbodyType2D::Dynamic);
    link->gameObject()->SetLayer(layer);
  }
}

void Nunchakuing::OnDropped(engine::Vec2 droppingForce) {
  // Switching off the first link's hinge frees the whole chain from the hand, while the other
  // links stay joined. The impulse then goes to the striking end, which drags them along.
  if (!chains.empty() && chains.front())
    if (auto* hinge = chains.front()->GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
  if (subWeapon)
    if (auto* body = subWeapon->GetComponent<engine::Rigidbody2D>())
      body->AddForce(droppingForce, engine::ForceMode2D::Impulse);
}

void Nunchakuing::OnBeforeDestroyed() {
  if (subWeapon && subWeapon->slowmotionDetector) subWeapon->slowmotionDetector->gameObject()->SetActive(false);
}

}  // namespace brawlix
