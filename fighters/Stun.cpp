/*
 * Switches a fighter's control off after a head hit and back on after a delay. OnTrigger filters
 * the hits, StunFighter shows the effect and disables the control, and the WakeUp routine enables
 * it again.
 */
#include "fighters/Stun.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "fighters/BodyPart.h"
#include "fighters/DamageTaker.h"
#include "fighters/StickmanControl.h"
#include "match/CollisionFXController.h"

namespace brawlix {
namespace {

// Holds a Ref and checks it after the wait, since the fighter may be destroyed meanwhile.
engine::Routine WakeUp(engine::Ref<StickmanControl> fighter, float seconds) {
  co_await engine::Seconds(seconds);
  // Two stuns overlap: the first to end wakes the fighter. The dead stay off.
  if (fighter && !fighter->isDead) fighter->SetEnabled(true);
}

}  // namespace

AbilityInfo Stun::OnTrigger(Weapon*, DamageTaker* damaged, const engine::Collision2D*, int) {
  BodyPart* part = damaged ? damaged->GetBodyPart() : nullptr;
  if (part && part->isHead)
    if (StickmanControl* f = damaged->Control()) StunFighter(f);
  // The stun is a side effect; the returned info keeps its defaults.
  return {};
}

void Stun::StunFighter(StickmanControl* fighter) const {
  if (!fighter) return;
  BodyPart* head = fighter->GetPart(BodyPartName::Head);
  if (auto* fx = CollisionFXController::Instance(); fx && head)
    fx->Spawn(head->transform()->position(), CollisionFX::Stun, head->transform(), duration);
  fighter->SetEnabled(false);
  engine::Routines::Start(WakeUp(fighter, duration));
}

}  // namespace brawlix
