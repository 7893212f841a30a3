#pragma once
// A stand-in for a person holding the joystick (--autoplay). It looks at the fight a few times a
// second, with a human's reaction delay, and steers at the nearest enemy's head with some aim
// noise, swinging through it rather than stopping on it; after taking a hit, or when low on
// health with an enemy close, it backs off for a moment. It keeps clear of traps and the floor
// the way a careful player does. Its thumb moves the stick smoothly, never in jumps.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace brawlix {

class Player;
class Trap;

class AutoplayBot : public engine::Component {
 public:
  uint64_t seed = 1;
  // Seconds between two looks at the fight (a person's reaction time).
  float reactionMin = 0.16f;
  float reactionMax = 0.32f;
  // Aim error either side, degrees.
  float aimNoise = 16;
  // Seconds of backing off after a hit.
  float backOffMin = 0.35f;
  float backOffMax = 0.7f;
  // Health share below which a close enemy makes it back off.
  float lowHealth = 0.3f;
  // Stick travel per second of the thumb (a full swing across takes about a quarter second).
  float thumbSpeed = 8;

  // Where the stick is held now (length at most 1).
  engine::Vec2 Stick() const { return stick_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Hook();
  void Look(Player* p);
  // The scene's traps, found again when the scene changes and every few seconds (a level may place
  // more), not at every look: a walk of the whole scene costs more than the rest of a look.
  const std::vector<engine::Ref<Trap>>& Traps();

  engine::Rng rng_;
  engine::Ref<Player> hooked_;
  engine::Vec2 stick_{};
  engine::Vec2 wanted_{};
  double nextLook_ = 0;
  double backOffUntil_ = 0;
  int lastHealth_ = -1;
  std::vector<engine::Ref<Trap>> traps_;
  const void* trapsScene_ = nullptr;
  double trapsFoundAt_ = -1;
};

}  // namespace brawlix
