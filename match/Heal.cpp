#include "match/Heal.h"

#include <cmath>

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
  // 35 % in exact decimal, nearest with halves to even (1010 gives 354, not the 353 a float 0.35
  // would); the nominal amount shows even when the fighter was already full.
  const int amount = static_cast<int>(std::nearbyint(static_cast<double>(p->MaxHealth()) * HEAL_PERCENT_OF_100 / 100.0));
  p->StickmanControl::Heal(amount);
  engine::Vec3 at = p->Head() ? p->Head()->transform()->position() : p->transform()->position();
  if (auto* numbers = DamageShowerController::Instance()) numbers->Spawn(at, CollideTag::None, amount, TextType::Heal);
}

}  // namespace brawlix
