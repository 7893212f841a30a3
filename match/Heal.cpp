#include "match/Heal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/Player.h"
#include "match/DamageShowerController.h"

namespace brawlix {

void Heal::OnUse() {
  if (effect) {
    effect->gameObject()->SetActive(true);
    effect->state().SetAnimation(0, EffectName[static_cast<size_t>(Effect::HPRecover)], false);
    effect->state().AddEmptyAnimation(0);
  }
  Player* p = Owner();
  if (!p) return;
  // The nominal amount, so a heal at full health still reads as what the power-up gives.
  const int amount = p->StickmanControl::Heal(HEAL_PERCENT);
  engine::Vec3 at = p->Head() ? p->Head()->transform()->position() : p->transform()->position();
  if (auto* numbers = DamageShowerController::Instance()) numbers->Spawn(at, CollideTag::None, amount, TextType::Heal);
}

}  // namespace brawlix
