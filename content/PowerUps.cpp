/*
 * Gives a player its four power-up effects and the drawn animations they show. AddPowerUpEffects
 * puts the effect components on one child object, and hangs their animations on the body and the
 * hands so that these move with the limbs. The drawing functions get the time as a fraction from 0
 * to 1 of the animation's length and work out everything from it, which lets all animations share
 * a single AnimationSet.
 */
#include "content/PowerUps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/DrawList.h"
#include "engine/render/SkeletonAnimation.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "match/Heal.h"
#include "match/PowerBuff.h"
#include "match/RandomWeapon.h"
#include "match/Shield.h"

namespace content {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

// Returns n points without repeating the first one, so callers ask Polyline for a closed line to
// join the ends.
std::vector<Vec2> Circle(Vec2 c, float r, int n) {
  std::vector<Vec2> v;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

// Fast at first, then slowing: 0.5 gives 0.75. Expects t from 0 to 1.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// "shield": a bubble that pops up, holds with a slow shimmer, and flickers out in its last second.
void DrawShield(DrawList& l, float t) {
  // Back to seconds, so that the pop, the spin and the flicker keep their speed if the shield's
  // length changes. With 4 seconds, t = 0.5 is second 2.
  const float secs = t * kShieldSeconds;
  const float grow = EaseOut(std::min(1.0f, secs * 4));
  const float left = kShieldSeconds - secs;
  // In the last second the alpha switches four times a second between a dim and a bright value,
  // both scaled by the time left. With 0.5 s left it is 0.35 * 0.5 = 0.175, with 0.4 s left 0.9 *
  // 0.4 = 0.36.
  float alpha = left > 1 ? 1 : (std::fmod(left * 8, 2.0f) < 1 ? 0.35f : 0.9f) * left;
  float r = 1.9f * (0.7f + 0.3f * grow) * (1 + 0.03f * std::sin(secs * 6));
  l.FillCircle({0, 0}, r, Color(0.45f, 0.85f, 1.0f, 0.2f * alpha));
  l.Polyline(Circle({}, r, 44), 0.13f, Color(0.7f, 0.95f, 1.0f, 0.9f * alpha), true);
  // Degrees, as Rotated takes them: the three dots circle at a quarter turn a second.
  float a = secs * 90;
  for (int k = 0; k < 3; ++k) {
    Vec2 p = Vec2{0, r * 0.8f}.Rotated(a + 120.0f * static_cast<float>(k));
    l.FillCircle(p, 0.12f, Color(1, 1, 1, 0.7f * alpha));
  }
}

// "HP recover": a green glow with a ring widening away.
void DrawHeal(DrawList& l, float t) {
  float fade = 1 - t;
  Color green(0.3f, 0.95f, 0.45f, 1);
  l.FillCircle({0, 0}, 1.3f, green.WithAlpha(0.2f * fade));
  l.Polyline(Circle({}, 0.6f + 1.2f * EaseOut(t), 36), 0.1f * fade + 0.01f, green.WithAlpha(0.85f * fade), true);
  for (int k = 0; k < 4; ++k) {
    // Each cross starts a little after the one before and lives for two thirds of the animation.
    // The last, k = 3, runs from t = 0.24 to about 0.91, so it finishes before the clip ends.
    float local = std::clamp(t * 1.5f - 0.12f * static_cast<float>(k), 0.0f, 1.0f);
    if (local <= 0 || local >= 1) continue;
    Vec2 c{-0.75f + 0.5f * static_cast<float>(k), -0.6f + 1.6f * local};
    float a = std::sin(local * 3.14159265f), s = 0.17f;
    l.FillRect({c.x - s, c.y - s * 0.3f, 2 * s, s * 0.6f}, green.WithAlpha(a));
    l.FillRect({c.x - s * 0.3f, c.y - s, s * 0.6f, 2 * s}, green.WithAlpha(a));
  }
}

// "power buff": a looping red-orange aura with flames licking upwards.
void DrawPowerBuff(DrawList& l, float t) {
  // The sine has the same value at t = 0 and t = 1, so the aura repeats without a jump.
  float pulse = 0.5f + 0.5f * std::sin(t * 2 * 3.14159265f);
  l.FillCircle({0, 0}, 1.5f + 0.12f * pulse, Color(1.0f, 0.35f, 0.1f, 0.16f + 0.08f * pulse));
  l.Polyline(Circle({}, 1.45f + 0.12f * pulse, 36), 0.07f, Color(1.0f, 0.6f, 0.2f, 0.7f), true);
  for (int k = 0; k < 6; ++k) {
    // The flames are a sixth of a cycle apart. Each shrinks and fades to nothing as its phase
    // reaches 1, which hides its return to the bottom.
    float phase = std::fmod(t + static_cast<float>(k) / 6.0f, 1.0f);
    float x = -1.1f + 0.44f * static_cast<float>(k);
    Vec2 base{x, -0.9f + 2.0f * phase};
    float s = 0.22f * (1 - phase);
    l.FillCircle(base, s, Color(1.0f, 0.8f - 0.5f * phase, 0.2f, 0.85f * (1 - phase)));
  }
}

// "weapon appear" / "weapon disappear": a spark burst round the hand.
void DrawWeaponFlash(DrawList& l, float t, bool appear) {
  // Appearing bursts out quickly and slows down, while disappearing spreads at an even pace.
  float k = appear ? EaseOut(t) : t;
  float fade = 1 - t;
  Color gold(1.0f, 0.85f, 0.35f, 1);
  l.FillCircle({0, 0}, 0.45f + 0.35f * k, gold.WithAlpha(0.35f * fade));
  for (int i = 0; i < 8; ++i) {
    Vec2 d = Vec2{0, 1}.Rotated(45.0f * static_cast<float>(i) + 20 * t);
    l.Line(d * (0.3f + 0.4f * k), d * (0.55f + 0.7f * k), 0.07f * fade + 0.01f, gold.WithAlpha(fade));
  }
}

// Built on the first call and then shared by every SkeletonAnimation made here. That works because
// the set is const and the drawing functions keep nothing between calls.
std::shared_ptr<const engine::AnimationSet> PowerUpAnimations() {
  static auto set = [] {
    auto s = std::make_shared<engine::AnimationSet>("Power-up Effects");
    // The length must stay kShieldSeconds, since DrawShield multiplies t by the same constant.
    s->Add("shield", kShieldSeconds, DrawShield);
    s->Add("HP recover", 1.0f, DrawHeal);
    s->Add("power buff", 1.0f, DrawPowerBuff);
    s->Add("weapon appear", 0.45f, [](DrawList& l, float t) { DrawWeaponFlash(l, t, true); });
    s->Add("weapon disappear", 0.45f, [](DrawList& l, float t) { DrawWeaponFlash(l, t, false); });
    return std::shared_ptr<const engine::AnimationSet>(s);
  }();
  return set;
}

// The object is returned inactive, so nothing shows until an effect switches it on. Sorting order
// 45 is the same for all of them.
engine::SkeletonAnimation* AddAnimation(engine::Transform* parent, const char* name, float scale = 1) {
  auto* go = engine::GameObject::Create(name, parent);
  go->SetTag("EnemyLayerIgnore");
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->SetAnimationSet(PowerUpAnimations());
  anim->loop = false;
  anim->scale = scale;
  anim->SetSortingOrder(45);
  go->SetActive(false);
  return anim;
}

}  // namespace

// Does nothing for a null player or one whose fxList is already filled, so a repeated call adds no
// second set.
void AddPowerUpEffects(brawlix::Player* player) {
  if (!player || !player->fxList.empty()) return;
  brawlix::BodyPart* body = player->GetPart(brawlix::BodyPartName::Body);
  // Without a body part the effects sit at the player's own origin.
  engine::Transform* centre = body ? body->transform() : player->transform();
  auto* fx = engine::GameObject::Create("Power-up Effects", player->transform());

  auto* shield = fx->AddComponent<brawlix::Shield>();
  shield->effect = AddAnimation(centre, "Shield Power-up");
  auto* heal = fx->AddComponent<brawlix::Heal>();
  heal->effect = AddAnimation(centre, "Heal Power-up");
  auto* buff = fx->AddComponent<brawlix::PowerBuff>();
  buff->duration = kPowerBuffSeconds;
  buff->effects.emplace_back(AddAnimation(centre, "Power Buff Aura"));
  auto* weapon = fx->AddComponent<brawlix::RandomWeapon>();
  weapon->duration = kRandomWeaponSeconds;
  // One flash for each hand, left first. A missing hand falls back to the centre, so the list
  // still gets two entries.
  for (brawlix::Hand h : {brawlix::Hand::Left, brawlix::Hand::Right}) {
    brawlix::BodyPart* hand = player->GetHand(h);
    weapon->effects.emplace_back(AddAnimation(hand ? hand->transform() : centre, "Weapon Flash", 0.8f));
  }
  // The place in the list is the PowerUp value, the same numbering the bar uses for its buttons: 0
  // shield, 1 heal, 2 buff, 3 weapon.
  player->fxList = {shield, heal, buff, weapon};
}

}  // namespace content
