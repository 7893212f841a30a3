/*
 * Plays by supplying a player's input source. Each Update attaches to the current player, lets
 * Look choose a wanted stick once the reaction delay has run out, then slides the held stick
 * toward it. Look sets wanted_ while the player's callback reads stick_, so decisions come in
 * steps but the motion stays smooth. The timers run on unscaled time, so the game's time scale
 * does not change the bot's reactions.
 */
#include "app/AutoplayBot.h"

#include "tutorial/TutorialCollisionDetector.h"

#include "content/Arena.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "fighters/Trap.h"

namespace brawlix {

using engine::Vec2;

void AutoplayBot::Start() { rng_.Seed(seed ^ 0xB07B07B07ull); }

void AutoplayBot::Update() {
  Hook();
  Player* p = hooked_.Get();
  if (!p) return;
  if (engine::Time::unscaledTime() >= nextLook_) Look(p);
  // At 60 frames a second and the default speed a step is 8 / 60 = 0.13, so full left to full
  // right, a distance of 2, takes 15 frames. Within one step the stick lands exactly on the
  // target, without overshoot.
  float step = thumbSpeed * engine::Time::unscaledDeltaTime();
  Vec2 diff = wanted_ - stick_;
  stick_ = diff.Magnitude() <= step ? wanted_ : stick_ + diff.Normalized() * step;
}

void AutoplayBot::Hook() {
  Player* p = Player::instance.Get();
  if (!p || p == hooked_.Get()) return;
  hooked_ = p;
  // If this Ref tests empty when the player asks for input, the stick reads as centred.
  engine::Ref<AutoplayBot> self(this);
  p->inputSource = [self] { return self ? self->Stick() : Vec2{}; };
  stick_ = wanted_ = {};
  // -1 means no reading yet, so a new player's lower health is not taken for a hit.
  lastHealth_ = -1;
}

void AutoplayBot::Look(Player* p) {
  double now = engine::Time::unscaledTime();
  nextLook_ = now + rng_.Range(reactionMin, reactionMax);
  if (p->isDead || !p->Head()) {
    wanted_ = {};
    return;
  }
  Vec2 me = p->Head()->position();
  if (lastHealth_ >= 0 && p->Health() < lastHealth_) backOffUntil_ = now + rng_.Range(backOffMin, backOffMax);
  lastHealth_ = p->Health();

  EnemyAI* nearest = nullptr;
  float best = 1e9f;
  if (auto* manager = EnemyManager::Instance())
    for (const auto& hip : manager->Enemies()) {
      EnemyAI* e = EnemyManager::AIOf(hip.Get());
      if (!e || e->isDead || !e->Head() || !e->gameObject()->activeInHierarchy()) continue;
      float d = Vec2::Distance(me, e->Head()->position());
      if (d < best) {
        best = d;
        nearest = e;
      }
    }

  Vec2 dir;
  TutorialCollisionDetector* spot = engine::FindObjectOfType<TutorialCollisionDetector>();
  if (spot && spot->Armed()) {
    // The tutorial asks for a walk to its marker first.
    Vec2 to = spot->transform()->position().xy() - me;
    dir = to.Magnitude() > 0.2f ? to.Normalized() : Vec2{};
  } else if (!nearest) {
    // Nobody to fight (before the wave shows, after it falls): drift to the middle.
    Vec2 home = Vec2{0, 0} - me;
    dir = home.Magnitude() > 1.5f ? home.Normalized() * 0.5f : Vec2{};
  } else {
    Vec2 target = nearest->Head()->position();
    Vec2 to = target - me;
    bool low = static_cast<float>(p->Health()) < lowHealth * static_cast<float>(p->MaxHealth());
    // The chance is drawn anew at each look, so low health alone makes it retreat about half the
    // time; after a hit it retreats until the time is up.
    if (now < backOffUntil_ || (low && best < 2.5f && rng_.Value() < 0.5f)) {
      dir = (me - target).Normalized() + Vec2{0, 0.5f};
    } else if (best < 1.4f && wanted_.Magnitude() > 0.1f) {
      dir = wanted_;  // committed to the swing: carry on through
    } else {
      // A little above the head, so the body sweeps through it.
      dir = (to + Vec2{0, 0.25f}).Normalized();
    }
  }
  for (const engine::Ref<Trap>& ref : Traps()) {
    Trap* t = ref.Get();
    if (!t || t->gameObject()->IsDestroying() || !t->gameObject()->activeInHierarchy()) continue;
    Vec2 at = t->transform()->position().xy();
    float d = Vec2::Distance(me, at);
    // The push grows from 0 at distance 2.2 to 1.2 at distance 1.2, where it outweighs the unit
    // vector toward an enemy. At almost no distance there is no direction to push in.
    if (d < 2.2f && d > 1e-4f) dir = dir + (me - at).Normalized() * ((2.2f - d) * 1.2f);
  }
  if (me.y < content::kGroundTop + 1.8f) dir.y += 0.8f;
  if (me.y > 6.0f) dir.y -= 0.5f;
  if (dir.Magnitude() < 1e-4f) {
    wanted_ = {};
    return;
  }
  wanted_ = dir.Normalized().Rotated(rng_.Range(-aimNoise, aimNoise)) * rng_.Range(0.8f, 1.0f);
}

const std::vector<engine::Ref<Trap>>& AutoplayBot::Traps() {
  constexpr double kRescanSeconds = 2;
  const double now = engine::Time::unscaledTime();
  const void* scene = engine::SceneManager::GetActiveScene();
  if (scene != trapsScene_ || trapsFoundAt_ < 0 || now - trapsFoundAt_ >= kRescanSeconds) {
    traps_.clear();
    for (Trap* t : engine::FindObjectsOfType<Trap>()) traps_.emplace_back(t);
    trapsScene_ = scene;
    trapsFoundAt_ = now;
  }
  return traps_;
}

}  // namespace brawlix
