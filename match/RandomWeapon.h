#pragma once
// The random weapon: a weapon from the shop's pool appears in a free hand (or replaces the lower
// one) for `duration` seconds of game time. It shows once its appear animation has played.
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighters/BodyPartName.h"
#include "match/EffectControl.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace brawlix {

class Weapon;

class RandomWeapon : public EffectControl {
 public:
  // By Hand.
  std::vector<engine::Ref<engine::SkeletonAnimation>> effects;
  std::array<bool, 2> isUsing = {false, false};
  std::array<engine::Ref<Weapon>, 2> randomWeapon;
  engine::Ref<engine::SkeletonAnimation> effect;
  // Authored with the player's fighter; the tutorial promises ten seconds.
  float duration = 10;

  void OnUse() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Expire(Hand hand);
  void OnEntryEnd(size_t hand);
  void Play(size_t hand, Effect which);
  std::vector<engine::Delegate<void(engine::TrackEntry*)>> handlers_;
};

}  // namespace brawlix
