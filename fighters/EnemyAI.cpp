/*
 * Steers an enemy by pushing its head every physics step through whichever style function is bound
 * at that moment. The style functions switch among themselves by timer or by distance, and
 * SuggestToFight lets outside code choose one. An enemy first gets OnSpawn for its layer and event
 * id, then OnGameStart to cut it loose and enable it. On death ExtraDie takes it off
 * EnemyManager's list, which may bring on the next wave.
 */
#include "fighters/EnemyAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyManager.h"
#include "fighters/FightStats.h"
#include "fighters/Player.h"
#include "fighters/Puppeteer.h"
#include "fighters/Weapon.h"
#include "match/SlowmotionController.h"

namespace brawlix {

float EnemyAI::Speed() const { return baseStats ? baseStats->speed : 0.0f; }
// Falls as speed rises: a speed of 19.2 gives 2 seconds, 38.4 gives 1. Zero speed, or no stats,
// gives 0 instead of dividing by zero.
float EnemyAI::T() const { return Speed() > 0 ? 38.4f / Speed() : 0.0f; }

// Resets the timer but leaves timeThreshold as it was, so a caller that wants another phase length
// sets it as well.
void EnemyAI::SetFightingStyle(FightingStyle s) {
  style_ = s;
  switch (s) {
    case FightingStyle::ApproachToPlayer: fightingStyle = [this] { ApproachToPlayer(); }; break;
    case FightingStyle::GetAwayFromPlayer: fightingStyle = [this] { GetAwayFromPlayer(); }; break;
    case FightingStyle::RetrieveToMid: fightingStyle = [this] { RetrieveToMid(); }; break;
    case FightingStyle::WaitForRevive: fightingStyle = [this] { WaitForRevive(); }; break;
  }
  time = 0;
}

void EnemyAI::ExtraStart() {
  timeThreshold = T();
  SetFightingStyle(FightingStyle::ApproachToPlayer);
}

void EnemyAI::FixedUpdate() {
  // A style may switch to another while it runs: keep the running one alive until it returns.
  SuggestedFunction running = fightingStyle;
  if (running) running();
}

void EnemyAI::Push(engine::Vec2 force) {
  if (Head()) Head()->AddForce(force, engine::ForceMode2D::Force);
}

void EnemyAI::ApproachToPlayer() {
  if (time <= timeThreshold) {
    time += engine::Time::fixedDeltaTime();
  } else {
    // The push below still goes toward the player on this step; the retreat starts with the next
    // one.
    SetFightingStyle(FightingStyle::GetAwayFromPlayer);
  }
  Push(GetToPlayer() * Speed());
}

void EnemyAI::GetAwayFromPlayer() {
  Player* p = Player::instance.Get();
  if (p && p->Head() && Head()) {
    float dist = engine::Vec2::Distance(p->Head()->position(), Head()->position());
    // The retreat has no time limit. It ends when the player's head is at least 10 units away and
    // moving at 2 or more, and the approach that follows lasts four base periods, 8 seconds at
    // speed 19.2.
    if (dist >= 10 && p->Head()->velocity().Magnitude() >= 2) {
      SetFightingStyle(FightingStyle::ApproachToPlayer);
      timeThreshold = T() * 4;
    }
  }
  Push(GetToPlayer() * (Speed() * -0.5f));
}

void EnemyAI::RetrieveToMid() {
  if (!Head()) return;
  engine::Vec2 d = engine::Vec2{} - Head()->position();
  float len = d.Magnitude();
  // Stops within 1 unit of the origin or when time is up. The length test also keeps the division
  // below away from zero.
  if (len >= 1 && time <= timeThreshold) {
    time += engine::Time::fixedDeltaTime();
    Push(d / len * (Speed() * 0.4f));
  } else {
    SetFightingStyle(FightingStyle::GetAwayFromPlayer);
  }
}

// Has no way out of its own: the enemy keeps backing off at half force until SetFightingStyle is
// called from elsewhere.
void EnemyAI::WaitForRevive() { Push(GetToPlayer() * (Speed() * -0.5f)); }

void EnemyAI::OnSpawn(int gaveLayer, EventID eventID) {
  if (bodyHingeJoint) bodyHingeJoint->SetEnabled(false);
  postEventID = eventID;
  // The whole tree, except what is tagged to keep its own layer (and everything below it).
  std::vector<engine::GameObject*> stack{gameObject()};
  while (!stack.empty()) {
    engine::GameObject* g = stack.back();
    stack.pop_back();
    if (g->CompareTag("EnemyLayerIgnore")) continue;
    g->SetLayer(gaveLayer);
    for (engine::GameObject* c : g->Children()) stack.push_back(c);
  }
}

void EnemyAI::OnGameStart() {
  if (puppeteer) puppeteer->Stop();
  // The strings are cut: the bob's tween and the hanging fighter's upright hold go with them.
  engine::Tweens::Kill(Head());
  for (engine::Rigidbody2D* rb : {Head(), Hip()})
    if (rb) rb->SetConstraints(engine::RigidbodyConstraints2D::None);
  SetEnabled(true);
}

void EnemyAI::OnGameEnd() { SetEnabled(false); }

void EnemyAI::SuggestToFight(FightingStyle style) {
  SetFightingStyle(style);
  // Only these two styles read the timer, so the others keep the old threshold.
  if (style == FightingStyle::ApproachToPlayer)
    timeThreshold = T() * static_cast<float>(engine::Random::Range(1, 4));
  else if (style == FightingStyle::RetrieveToMid)
    timeThreshold = T() * 1.5f;
}

void EnemyAI::SetStats(EnemyType enemyType, float hpScale) {
  auto type = static_cast<int>(enemyType);
  // Creeps, Elite and Boss get 500, 1000 and 1500 health before scaling, and 100, 150 and 200
  // damage. An Elite with hpScale 1.5 has 1500 health; fractions are cut.
  int h = static_cast<int>(static_cast<float>(type * 500 + 500) * hpScale);
  health = h;
  SetMaxHealth(h);
  SetDamage(type * 50 + 100);
}

void EnemyAI::ExtraDie(Weapon* rightWeapon, Weapon* leftWeapon) {
  ++FightStats::Current().enemiesKilled;
  int corpse = engine::Layers::NameToLayer("Enemy Corpse");
  for (Weapon* w : {rightWeapon, leftWeapon})
    if (w && corpse >= 0) w->gameObject()->SetLayer(corpse);
  if (auto* m = EnemyManager::Instance()) m->EnemyRemove(this);
  if (auto* slow = SlowmotionController::Instance()) slow->OnEnemyDie(parts);
}

// Aims at a randomly picked body part on each call, so the direction shifts from step to step. The
// result has length 1, leaving the force to Speed; with no target it is zero and the push has no
// effect.
engine::Vec2 EnemyAI::GetToPlayer() const {
  Player* p = Player::instance.Get();
  if (!p || p->parts.empty() || !Head()) return {};
  const auto& target = p->parts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(p->parts.size())))];
  if (!target) return {};
  return (target->transform()->position().xy() - Head()->position()).Normalized();
}

}  // namespace brawlix
