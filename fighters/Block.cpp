/*
 * Answers a blow with the shield sound and a short flash on the weapon's holder. The ability has
 * no state of its own, so the timed clean-up runs as a free routine.
 */
#include "fighters/Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/StickmanControl.h"
#include "fighters/Weapon.h"
#include "foundation/AudioController.h"
#include "foundation/PowerUp.h"

namespace brawlix {
namespace {

engine::Routine ClearFlash(engine::Ref<engine::SkeletonAnimation> fx) {
  co_await engine::Seconds(Block::kFlashTime);
  // The Ref is tested again because the effect may have been destroyed during the wait.
  if (fx) fx->state().ClearTrack(0);
}

}  // namespace

AbilityInfo Block::OnTrigger(Weapon* weaponCall, DamageTaker*, const engine::Collision2D*, int) {
  if (auto* audio = AudioController::Instance()) audio->UsePowerUp(PowerUp::Shield);
  auto* holder = weaponCall ? dynamic_cast<StickmanControl*>(weaponCall->Control()) : nullptr;
  if (engine::SkeletonAnimation* fx = holder ? holder->ShieldFX() : nullptr) {
    fx->state().SetAnimation(0, "shield", false);
    fx->gameObject()->SetActive(true);
    engine::Routines::Start(ClearFlash(fx));
  }
  // A modifyDamaged of 0 means no replacement damage.
  return {};
}

}  // namespace brawlix
