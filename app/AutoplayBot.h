#pragma once
// A stand-in for a person holding the joystick (--autoplay). It looks at the fight a few times a
// second, with a human's reaction delay, and steers at the nearest enemy's head with some aim
// noise, swinging through it rather than stopping on it; after taking a hit, or when low on
// health with an enemy close, it backs off for a moment. It keeps clear of traps and the floor
// the way a careful player does. Its thumb moves the stick smoothly, never in jumps. It taps the
// power-up bar as a player who has learnt it would: heal when low, shield when a clash is coming,
// the random weapon when its hands are empty, the power buff when it closes in; with the heal's
// stock gone it takes the rewarded ad for one, once a fight.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace brawlix {

class Player;
class PowerUpItem;
class Trap;

class AutoplayBot : public engine::Component {
 public:
  // The player's skill (--bot-skill): how slow it looks and how far its aim strays.
  //   weak    looks every 0.30-0.55 s, aims within 30 degrees, never uses power-ups
  //   normal  looks every 0.16-0.32 s, aims within 16 degrees, uses power-ups
  //   strong  looks every 0.10-0.18 s, aims within 7 degrees, uses power-ups
  // False for any other name (the fields stay as they were).
  bool SetSkill(const std::string& name);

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
  // Taps the power-up bar at all.
  bool usesPowerUps = true;
  // Health share below which it heals; distance to an enemy's head at which a clash is coming.
  float healBelow = 0.4f;
  float clashDistance = 2.6f;
  // Rewarded ads it takes in this fight (for a heal when the stock is out).
  int rewardedAdsTaken = 0;

  // Where the stick is held now (length at most 1).
  engine::Vec2 Stick() const { return stick_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Hook();
  void Look(Player* p);
  void UsePowerUps(Player* p, float nearestDistance);
  // The bar's button for `which` when a tap on it now would use one, or nothing.
  static PowerUpItem* ReadyItem(int which);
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
  bool adForHealAsked_ = false;
  std::vector<engine::Ref<Trap>> traps_;
  const void* trapsScene_ = nullptr;
  double trapsFoundAt_ = -1;
};

}  // namespace brawlix
