#include "content/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Arena.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyAI.h"
#include "fighters/Player.h"
#include "foundation/EventDispatcher.h"
#include "match/Blood.h"
#include "match/BodyCorpse.h"
#include "match/CollisionFXController.h"
#include "match/DamageShower.h"
#include "match/DamageShowerController.h"
#include "match/FXAmmo.h"
#include "match/HealthBarController.h"
#include "match/Pool.h"
#include "match/SlowmotionCue.h"
#include "match/UIHealthBar.h"
#include "match/UIHealthBar2.h"
#include "profile/PlayerPersistentData.h"

namespace content {
namespace {

using engine::Color;
using engine::DrawList;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// Effects draw above the fighters (which use the Default layer) and under every canvas.
constexpr const char* kEffectsLayer = "Low UI";

// Palette: warm hits, pale dust, yellow stars; the damage numbers read against the dark arena.
constexpr Color kFlashCore = Color::Hex(0xffffff);
constexpr Color kFlashSpike = Color::Hex(0xffe45c);
constexpr Color kFlashRing = Color::Hex(0xff9a2e);
constexpr Color kDustLight = Color::Hex(0xefe8da);
constexpr Color kDustShade = Color::Hex(0xb9ae9b);
constexpr Color kStar = Color::Hex(0xffd23f);
constexpr Color kStarRim = Color::Hex(0x3b2a05);
constexpr Color kNumberShadow = Color::Hex(0x14080a);
constexpr Color kHurtPlayer = Color::Hex(0xff4a4a);  // EnemyDealer: the player was hit
constexpr Color kHurtEnemy = Color::Hex(0xfff2a8);   // PlayerDealer: an enemy was hit
constexpr Color kHeal = Color::Hex(0x4dff8f);        // None: heals
constexpr Color kViolet = Color::Hex(0xc04dff);
constexpr Color kBloodRed = Color::Hex(0xc8102e);
constexpr Color kBarFrame = Color::Hex(0x120d14);
constexpr Color kEnemyFill = Color::Hex(0xff3b4e);
constexpr Color kEnemyTrack = Color::Hex(0x44141b);
constexpr Color kPlayerFill = Color::Hex(0x46e07c);
constexpr Color kPlayerTrack = Color::Hex(0x123321);
constexpr Color kTrail = Color::Hex(0xfff1c9);

// Lives of the pooled objects, seconds of game time.
constexpr float kNumberLife = 1.2f;
// The one-shot lives slightly outlast their animations in EffectAnimations: 0.3 against 0.26 for
// the impact, 0.5 against 0.45 for the dust. A shorter life would cut the fade off.
constexpr float kImpactLife = 0.3f;
constexpr float kDustLife = 0.5f;
constexpr float kStunLife = 2.0f;
// Covers the last droplet: emission runs 0.18 s and a droplet lives at most 0.7 s, so the spray is
// done by 0.88 s.
constexpr float kBloodLife = 1.0f;

// Cubic ease-out for t in 0..1: fast at first, then levelling off, so t = 0.5 already gives 0.875.
// The input is not clamped; callers keep it in range.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// The points start on +x and the first is not repeated at the end, so the last one sits a step
// short of closing the loop.
std::vector<Vec2> Circle(float r, int n) {
  std::vector<Vec2> pts;
  for (int k = 0; k < n; ++k) pts.push_back(Vec2{r, 0}.Rotated(360.0f * static_cast<float>(k) / static_cast<float>(n)));
  return pts;
}

// Ten vertices 36 degrees apart, alternating between the outer and inner radius; with turn 0 the
// first tip points straight up. The outline is concave, so it goes to FillPolygon and not to
// FillConvexPolygon.
std::vector<Vec2> Star(Vec2 c, float outer, float inner, float turn) {
  std::vector<Vec2> pts;
  for (int k = 0; k < 10; ++k) {
    float r = k % 2 == 0 ? outer : inner;
    pts.push_back(c + Vec2{0, r}.Rotated(turn + 36.0f * static_cast<float>(k)));
  }
  return pts;
}

// Impact: a white core that pops and shrinks, eight spikes shooting out, an orange shock ring.
void DrawImpact(DrawList& l, float t) {
  // t is the progress from 0 to 1. Growth follows the eased e, so the burst jumps out early, while
  // the fade stays linear.
  float e = EaseOut(t), fade = 1 - t;
  float ringWidth = 0.16f * fade;
  // The ring thins from 0.16 to nothing as its radius grows from 0.25 to 1.05; below 0.01, from
  // about t = 0.94, it is skipped.
  if (ringWidth > 0.01f) {
    auto ring = Circle(0.25f + 0.8f * e, 28);
    l.Polyline(ring, ringWidth, kFlashRing.WithAlpha(fade), true);
  }
  for (int k = 0; k < 8; ++k) {
    // The extra 22.5 degrees on odd spikes gives 0, 67.5, 90, 157.5 and so on, so the gaps
    // alternate between wide and narrow and the burst looks less regular. Odd spikes are also the
    // short ones.
    Vec2 d = Vec2{1, 0}.Rotated(45.0f * static_cast<float>(k) + 22.5f * (k % 2));
    Vec2 side = Vec2{-d.y, d.x} * (0.1f * fade);
    float reach = (k % 2 ? 0.7f : 1.15f) * (0.35f + 0.65f * e);
    float inner = 0.12f + 0.5f * e;
    // The base has to stay inside the tip or the triangle would turn inside out. At e = 1 a short
    // spike runs from 0.62 to 0.7, so changes to these constants have little room.
    if (reach <= inner) continue;
    std::array<Vec2, 3> tri = {d * inner + side, d * reach, d * inner - side};
    l.FillConvexPolygon(tri, kFlashSpike.WithAlpha(1 - t * t));
  }
  // The core swells from 0.22 to 0.32 over the first 15% and then shrinks to zero. Both branches
  // give 0.32 at t = 0.15, so there is no jump. Its alpha stays at 1 until fade drops below 0.625.
  float core = t < 0.15f ? 0.22f + 0.1f * (t / 0.15f) : 0.32f * std::pow(1 - (t - 0.15f) / 0.85f, 1.5f);
  if (core > 0.01f) l.FillCircle({0, 0}, core, kFlashCore.WithAlpha(std::min(1.0f, 1.6f * fade)));
}

// Dust: six soft puffs rolling outwards with a darker underside, fading as they grow.
void DrawDust(DrawList& l, float t) {
  static constexpr std::array<float, 6> kAngles = {15, 70, 115, 165, 215, 320};
  static constexpr std::array<float, 6> kSizes = {0.2f, 0.15f, 0.22f, 0.17f, 0.13f, 0.18f};
  // The power of 1.5 makes the puffs thin out early: at t = 0.5 the alpha is already down from 0.9
  // to about 0.32.
  float e = EaseOut(t), alpha = 0.9f * std::pow(1 - t, 1.5f);
  for (size_t k = 0; k < kAngles.size(); ++k) {
    // Each puff travels from 0.12 to 0.67 away from the centre along its own angle, and the whole
    // cloud lifts by 0.15 meanwhile.
    Vec2 c = Vec2{1, 0}.Rotated(kAngles[k]) * (0.12f + 0.55f * e) + Vec2{0, 0.15f * e};
    float r = kSizes[k] * (0.6f + 0.9f * e);
    // The shade goes first, at full radius and slightly lower; the lighter disc at 88% covers the
    // rest of it, which leaves the dark edge mostly underneath.
    l.FillCircle(c + Vec2{0, -0.04f}, r, kDustShade.WithAlpha(alpha));
    l.FillCircle(c, r * 0.88f, kDustLight.WithAlpha(alpha));
  }
}

// Stun: three stars circling a tilted orbit; the near half of the orbit draws them bigger.
void DrawStun(DrawList& l, float t) {
  auto orbit = Circle(1, 32);
  // The unit circle is squashed to half-axes of 0.55 and 0.17. The star positions below use the
  // same two numbers, so change them together or the stars leave their track.
  for (auto& p : orbit) p = {p.x * 0.55f, p.y * 0.17f};
  l.Polyline(orbit, 0.035f, Color(1, 1, 1, 0.35f), true);
  struct S {
    Vec2 c;
    float size, depth;
  };
  std::array<S, 3> stars;
  for (int k = 0; k < 3; ++k) {
    // One full turn as t goes from 0 to 1, with the stars 120 degrees apart, so the loop's end
    // meets its start without a jump. The spin further down makes two full turns for the same
    // reason.
    float a = (t * 360.0f + 120.0f * static_cast<float>(k)) * engine::kDeg2Rad;
    float depth = -std::sin(a);  // 1 in front
    // Size follows depth: 1.05 at the front, the lowest point of the orbit, and 0.55 at the back.
    stars[static_cast<size_t>(k)] = {{std::cos(a) * 0.55f, std::sin(a) * 0.17f}, 0.8f + 0.25f * depth, depth};
  }
  // Painted back to front, so a near star covers a far one where they overlap.
  std::sort(stars.begin(), stars.end(), [](const S& a, const S& b) { return a.depth < b.depth; });
  for (const S& s : stars) {
    float turn = t * 720.0f;
    // A larger dark star under the yellow one serves as the outline; both share the turn so that
    // the rim stays even.
    l.FillPolygon(Star(s.c, 0.2f * s.size, 0.09f * s.size, turn), kStarRim);
    l.FillPolygon(Star(s.c, 0.15f * s.size, 0.065f * s.size, turn), kStar);
  }
}

// Built on the first call and shared by every effect instance afterwards. The names added here are
// the ones RegisterEffectTemplates passes to BuildEffect, so a rename has to be made in both
// places.
std::shared_ptr<const engine::AnimationSet> EffectAnimations() {
  static auto set = [] {
    auto s = std::make_shared<engine::AnimationSet>("Hit Effects");
    s->Add("impact", 0.26f, DrawImpact);
    s->Add("dust", 0.45f, DrawDust);
    s->Add("stun", 0.9f, DrawStun);
    return std::shared_ptr<const engine::AnimationSet>(s);
  }();
  return set;
}

// Replays a pooled effect's animation each time it is shown, at a random turn and size so
// repeated hits do not stamp the same picture.
class EffectReplay : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> anim;
  std::string animation;
  bool loop = false;
  bool randomTurn = true;
  float baseScale = 1;

 protected:
  void OnEnable() override {
    // BuildEffect sets the fields after AddComponent, so an enable that comes before them finds no
    // anim and does nothing.
    if (!anim) return;
    // Starts from baseScale and not from the current anim scale; otherwise the random factor would
    // pile up with each reuse. An impact with base 1.35 lands between about 1.15 and 1.55.
    float s = baseScale;
    if (randomTurn) {
      transform()->SetLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
      s *= engine::Random::Range(0.85f, 1.15f);
    }
    anim->scale = s;
    // Set again on each enable, so a reused instance plays from the beginning instead of resting
    // where its last showing ended.
    anim->state().SetAnimation(0, animation, loop);
  }
};

// The damage number's punch: it pops in oversized, settles, and fades as its life runs out.
// A dark copy behind it keeps it readable over anything.
class NumberPop : public engine::Component {
 public:
  engine::Ref<brawlix::DamageShower> shower;
  engine::Ref<engine::TextMesh> text;
  engine::Ref<engine::TextMesh> shadow;

 protected:
  void OnEnable() override {
    // Age and scale are reset together, so a reused number does not show at its previous size
    // before the first LateUpdate.
    age_ = 0;
    transform()->SetLocalScale({0.3f, 0.3f, 1});
  }
  void LateUpdate() override {
    if (!text) return;
    age_ += engine::Time::deltaTime();
    // The punch has three stretches: from 0.3 up to 1.45 in 0.07 s, eased down to 1 by 0.2 s, then
    // steady. At 0.035 s the scale is 0.875, and the stretches meet at equal values, so nothing
    // jumps.
    float s;
    if (age_ < 0.07f)
      s = 0.3f + 1.15f * (age_ / 0.07f);
    else if (age_ < 0.2f)
      s = 1.45f - 0.45f * EaseOut((age_ - 0.07f) / 0.13f);
    else
      s = 1;
    float life = shower ? shower->lifeTime : kNumberLife;
    // The fade takes the last 0.35 s of the life. With a life of 1.2 it starts at 0.85, and at
    // 1.025 alpha is 0.5. The max keeps a life shorter than 0.35 from giving a negative start.
    float fadeFrom = std::max(0.0f, life - 0.35f);
    float alpha = age_ < fadeFrom ? 1.0f : engine::math::Clamp01(1 - (age_ - fadeFrom) / 0.35f);
    // The number also shrinks by up to a quarter while it fades: at alpha 0.5 the factor is 0.875.
    s *= 1 - 0.25f * (1 - alpha);
    transform()->SetLocalScale({s, s, 1});
    // Only alpha is written, so the colour given to the number stays as it was set.
    text->color.a = alpha;
    if (shadow) {
      // Copied every frame, so the shadow follows any change to the text, its size, style or
      // layer. Its order stays one below the text, which keeps it behind.
      shadow->text = text->text;
      shadow->fontSize = text->fontSize;
      shadow->characterSize = text->characterSize;
      shadow->fontStyle = text->fontStyle;
      shadow->color = kNumberShadow.WithAlpha(0.85f * alpha);
      shadow->SetSortingLayerName(text->sortingLayerName());
      shadow->SetSortingOrder(text->sortingOrder() - 1);
    }
  }

 private:
  float age_ = 0;
};

// The lighter chunk behind a health bar: it holds for a moment after a hit, then drains to the
// bar, and the bar's frame gives a little kick. Heals snap it up at once. Runs in real time so a
// slow-motion hit still reads.
class BarTrail : public engine::Component {
 public:
  engine::Ref<Transform> scaleSource;  // a bar that shows health by its x scale
  engine::Ref<Image> fillSource;       // or a slider that shows it by its fill
  engine::Ref<Image> fillSelf;         // this trail as a fill, for sliders
  engine::Ref<RectTransform> kick;     // the frame that kicks on a hit

 protected:
  void LateUpdate() override {
    // The scale source wins over the fill source; with neither set the goal is a full bar.
    float goal = scaleSource ? scaleSource->localScale().x : fillSource ? fillSource->fillAmount() : 1;
    float dt = engine::Time::unscaledDeltaTime();
    // A hit is a drop below both the trail and last frame's value. Testing the trail alone would
    // restart the hold on each frame while the trail is still draining. The small margin ignores
    // rounding noise.
    if (goal < shown_ - 1e-4f && goal < last_ - 1e-4f) {
      hold_ = 0.3f;
      kickAge_ = 0;
    }
    last_ = goal;
    // Only a goal at or above the trail snaps it. A small heal that leaves the bar below the trail
    // lets the hold and drain carry on.
    if (goal >= shown_) {
      shown_ = goal;
    } else if ((hold_ -= dt) <= 0) {
      // The drain speed is 1.1 bar lengths per second. After a hit from 1 to 0.7 the trail waits
      // 0.3 s and then needs about 0.27 s to catch up. A further hit before that restarts the
      // wait.
      shown_ = engine::math::MoveTowards(shown_, goal, 1.1f * dt);
    }
    // A slider's trail is cut by its fill amount; a follower bar's trail is scaled along x and
    // shrinks towards its left pivot.
    if (fillSelf)
      fillSelf->SetFillAmount(shown_);
    else
      transform()->SetLocalScale({shown_, 1, 1});
    // Half a sine wave: the frame grows from 1 to 1.14 at 0.09 s and is back by 0.18 s. The clamp
    // matters on the last frame, where the age may overshoot: it lands the scale on 1 and not
    // below it.
    if (kick && kickAge_ < 0.18f) {
      kickAge_ += dt;
      float k = 1 + 0.14f * std::sin(engine::math::Clamp01(kickAge_ / 0.18f) * engine::kPi);
      kick->SetLocalScale({k, k, 1});
    }
  }

 private:
  // Both values start at full, so a bar that is full when first read causes neither a drain nor a
  // kick.
  float shown_ = 1, last_ = 1, hold_ = 0;
  // Starts past the 0.18 s window, so the frame stays still until the first hit resets it to zero.
  float kickAge_ = 1;
};

GameObject* BuildDamageNumber(Transform* parent) {
  GameObject* go = GameObject::Create("Damage Number", parent);
  auto* shower = go->AddComponent<brawlix::DamageShower>();
  shower->lifeTime = kNumberLife;
  shower->violet = kViolet;
  auto* shadowGo = GameObject::Create("Shadow", go->transform());
  shadowGo->transform()->SetLocalPosition({0.05f, -0.07f, 0});
  auto* shadow = shadowGo->AddComponent<engine::TextMesh>();
  auto* text = go->AddComponent<engine::TextMesh>();
  for (auto* t : {text, shadow}) {
    t->fontSize = brawlix::DamageShower::kFontSize;
    t->characterSize = 1.35f;
    t->fontStyle = engine::FontStyle::Bold;
    t->SetSortingLayerName(kEffectsLayer);
  }
  text->SetSortingOrder(brawlix::DamageShower::kSortingOrder);
  shadow->SetSortingOrder(brawlix::DamageShower::kSortingOrder - 1);
  shower->damageText = text;
  auto* pop = go->AddComponent<NumberPop>();
  pop->shower = shower;
  pop->text = text;
  pop->shadow = shadow;
  return go;
}

// Shared by the impact, dust and stun templates. The animation must be a name known to
// EffectAnimations; turn, size and loop go to EffectReplay, which applies them on each enable.
GameObject* BuildEffect(Transform* parent, const char* name, const char* animation, bool loop, float life,
                        bool randomTurn, float size, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<brawlix::FXAmmo>()->lifeTime = life;
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->SetAnimationSet(EffectAnimations());
  anim->loop = loop;
  anim->SetSortingLayerName(kEffectsLayer);
  // All effects share one sorting layer, so this order decides overlaps: blood 2, dust 3, impact
  // 4, stun 5.
  anim->SetSortingOrder(order);
  auto* replay = go->AddComponent<EffectReplay>();
  replay->anim = anim;
  replay->animation = animation;
  replay->loop = loop;
  replay->randomTurn = randomTurn;
  replay->baseScale = size;
  return go;
}

GameObject* BuildBlood(Transform* parent) {
  GameObject* go = GameObject::Create("Blood Spray", parent);
  auto* blood = go->AddComponent<brawlix::Blood>();
  blood->lifeTime = kBloodLife;
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.18f;
  // 18 droplets burst out at once and about 7 more follow at 40 per second over 0.18 s. That makes
  // some 25, well under the cap of 48 set below.
  ps->bursts = {{0, 18}};
  ps->rateOverTime = 40;
  ps->startLifetime = {0.35f, 0.7f};
  ps->startSpeed = {2.5f, 7.5f};
  ps->startSize = {0.1f, 0.24f};
  ps->startColor = kBloodRed;
  ps->gravityModifier = 1.6f;
  ps->drag = 1.2f;
  // Along the spray's own +x: its rotation is the direction of the hit.
  ps->angle = 0;
  ps->spread = 50;
  ps->radius = 0.04f;
  ps->endSize = 0.5f;
  ps->maxParticles = 48;
  // In world space the droplets in flight keep their own path even if the spray's transform moves
  // on.
  ps->simulationSpace = engine::ParticleSystem::Space::World;
  ps->SetSortingLayerName(kEffectsLayer);
  ps->SetSortingOrder(2);
  blood->particle = ps;
  return go;
}

// --- health bars --------------------------------------------------------------------------

Image* Paint(RectTransform* rt, Color c, float radius) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(c);
  // These pictures are decoration, so they must not catch touches meant for something beneath
  // them.
  img->SetRaycastTarget(false);
  if (radius > 0) img->SetRoundedRect(radius);
  return img;
}

// A bar that shows health by its x scale, left-pinned inside a rounded frame. Returns the fill.
RectTransform* ScaleBar(RectTransform* display, Color track, Color fill) {
  auto* frame = Paint(display, kBarFrame, 10);
  frame->SetShadow({0, -3}, 6, Color(0, 0, 0, 0.35f));
  auto* trackRt = Node("Track", display->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  Paint(trackRt, track, 6);
  // Trail and fill are anchored to a point, so they do not stretch with the track and need its
  // size spelled out. The 8 matches the track's inset: a 124 by 24 display gives 116 by 16.
  Vec2 inner = {display->sizeDelta().x - 8, display->sizeDelta().y - 8};
  // The pivot at the left middle makes an x scale shrink the bar towards its left end. The trail
  // is created before the fill so that it lies underneath and shows only where the fill has gone.
  auto* trailRt = Node("Trail", trackRt->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, inner);
  Paint(trailRt, kTrail, 4);
  auto* fillRt = Node("Fill", trackRt->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, inner);
  Paint(fillRt, fill, 4);
  // A child of the fill, so the highlight shortens together with the health.
  auto* shine = Node("Shine", fillRt->transform(), {0, 0.55f}, {1, 1}, {0.5f, 0.5f}, {0, -1}, {-4, -2});
  Paint(shine, Color(1, 1, 1, 0.28f), 3);
  auto* trail = trailRt->gameObject()->AddComponent<BarTrail>();
  trail->scaleSource = fillRt->transform();
  trail->kick = display;
  return fillRt;
}

brawlix::UIHealthBar2* FollowerBar(Transform* canvas, const std::string& name, brawlix::TargetType type, Color track,
                                   Color fill) {
  // The root is a point without size, parked at -500, -500 outside the view. The visible part sits
  // 72 above it in a child, so the bar floats over whatever place the root is given.
  auto* root = Node(name, canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-500, -500}, {0, 0});
  auto* display = Node("Display", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 72}, {124, 24});
  RectTransform* fillRt = ScaleBar(display, track, fill);
  // Only the display child is switched off; the root, which carries the follower component, stays
  // active.
  display->gameObject()->SetActive(false);
  auto* bar = root->gameObject()->AddComponent<brawlix::UIHealthBar2>();
  bar->targetType = type;
  bar->onScreen = true;
  bar->scale = 0.06f;
  bar->targetDisplay = display->gameObject();
  bar->healthBar = fillRt->transform();
  return bar;
}

// A chevron over the player's bar, so the player's fighter is found at a glance.
brawlix::UIFollower* PlayerMarker(Transform* canvas) {
  auto* root = Node("Player Marker", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-500, -500}, {0, 0});
  // At 110 the chevron clears the player's bar: the bar spans 60 to 84 above the root, and the
  // chevron's dark tip ends at 95.
  auto* display = Node("Display", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {34, 22});
  auto* img = display->gameObject()->AddComponent<Image>();
  img->SetRaycastTarget(false);
  img->SetColor(kPlayerFill);
  img->SetIcon([](DrawList& l, engine::Rect r, Color c) {
    // The dark rim is a slightly larger triangle painted first, with its point downwards. It takes
    // its alpha from the image colour, so rim and chevron fade as one.
    std::array<Vec2, 3> rim = {Vec2{r.xMin() - 3, r.yMax() + 3}, Vec2{r.xMax() + 3, r.yMax() + 3},
                               Vec2{r.center().x, r.yMin() - 4}};
    l.FillConvexPolygon(rim, kBarFrame.WithAlpha(c.a));
    std::array<Vec2, 3> tri = {Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.center().x, r.yMin()}};
    l.FillConvexPolygon(tri, c);
  });
  display->gameObject()->SetActive(false);
  auto* f = root->gameObject()->AddComponent<brawlix::UIFollower>();
  f->targetType = brawlix::TargetType::Player;
  f->onScreen = true;
  f->scale = 0.06f;
  f->targetDisplay = display->gameObject();
  return f;
}

// The player's head as it is dressed now (the skin's colours, mask, headgear or hair), upright and
// fitted to the rectangle: every shown picture of the head segment in its order. False when the
// fight has no player head to draw.
bool DrawPlayerHead(DrawList& dl, engine::Rect r) {
  brawlix::Player* player = brawlix::Player::instance.Get();
  brawlix::BodyPart* head = player ? player->GetPart(brawlix::BodyPartName::Head) : nullptr;
  if (!head) return false;
  Transform* top = head->transform();
  struct Piece {
    engine::SpriteRenderer* renderer;
    engine::Affine2 local;
  };
  std::vector<Piece> pieces;
  for (auto* sr : head->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!sr->isActiveAndEnabled() || sr->color.a <= 0) continue;
    engine::Affine2 local = engine::Affine2::Scale({sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f});
    for (Transform* t = sr->transform(); t && t != top; t = t->parent()) {
      const engine::Vec3 p = t->localPosition(), e = t->localEulerAngles(), k = t->localScale();
      local = engine::Affine2::TRS({p.x, p.y}, e.z, {k.x, k.y}) * local;
    }
    pieces.push_back({sr, local});
  }
  if (pieces.empty()) return false;
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.renderer->sortingOrder() < b.renderer->sortingOrder();
  });
  // The head's own picture (the first, the rim behind the fill) sets the scale: it fills most of
  // the frame, and what sticks out (a hat, a crest) is cut at its edge.
  const engine::Rect headBounds = pieces.front().renderer->localBounds();
  const float side = std::max(headBounds.width, headBounds.height);
  if (side <= 0) return false;
  const float scale = std::min(r.width, r.height) * 0.78f / side;
  const engine::Affine2 frame = dl.transform() * engine::Affine2::Translate(r.center()) *
                                engine::Affine2::Scale({scale, scale}) *
                                engine::Affine2::Translate(-headBounds.center());
  const engine::Vec2 a = dl.transform().Apply(r.min()), b = dl.transform().Apply({r.xMax(), r.yMax()});
  dl.PushClipRect({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  engine::ShapeMesh mesh;
  for (const Piece& piece : pieces) {
    mesh.Clear();
    piece.renderer->shape().Tessellate(mesh, 32);
    if (!mesh.empty()) dl.AddMesh(mesh, frame * piece.local, piece.renderer->color);
  }
  dl.PopClipRect();
  return true;
}

// The player's slider in the top-left corner: a portrait and a long bar.
brawlix::UIHealthBar* CornerBar(Transform* canvas) {
  auto* panel = Node("Player HP", canvas, {0, 1}, {0, 1}, {0, 1}, {34, -28}, {560, 96});
  auto* portrait = Node("Portrait", panel->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {96, 96});
  auto* face = portrait->gameObject()->AddComponent<Image>();
  face->SetRaycastTarget(false);
  face->SetShape(Image::Shape::Ellipse);
  face->SetColor(Color::Hex(0x2b3350));
  face->SetOutline(7, kBarFrame);
  face->SetShadow({0, -4}, 8, Color(0, 0, 0, 0.35f));
  // The worn skin's head, or the plain face while there is none to draw.
  auto* head = Node("Head", portrait->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  auto* headImg = head->gameObject()->AddComponent<Image>();
  headImg->SetRaycastTarget(false);
  headImg->SetColor(kBarFrame);
  headImg->SetIcon([](DrawList& l, engine::Rect r, Color c) {
    if (DrawPlayerHead(l, r)) return;
    l.FillCircle(r.center(), r.width * 0.42f, Color::Hex(0xf2f2f2));
    l.FillCapsule({r.center().x - 8, r.center().y - 3}, {r.center().x - 8, r.center().y + 7}, 5, c);
    l.FillCapsule({r.center().x + 16, r.center().y - 3}, {r.center().x + 16, r.center().y + 7}, 5, c);
  });

  auto* label = Node("Name", panel->transform(), {0, 1}, {0, 1}, {0, 1}, {112, -4}, {300, 34});
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  text->SetText("YOU");
  text->SetFontSize(28);
  text->SetBold(true);
  text->SetColor(Color::Hex(0xeef2fa));
  text->SetShadow({2, -2}, Color(0, 0, 0, 0.6f));
  text->SetRaycastTarget(false);

  auto* frameRt = Node("Bar", panel->transform(), {0, 0}, {0, 0}, {0, 0}, {108, 12}, {440, 40});
  auto* frame = Paint(frameRt, kBarFrame, 14);
  frame->SetShadow({0, -3}, 6, Color(0, 0, 0, 0.35f));
  auto* trackRt = Node("Track", frameRt->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  Paint(trackRt, kPlayerTrack, 9);
  auto layer = [&](const char* n, Color c) {
    auto* rt = Node(n, trackRt->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* img = Paint(rt, c, 9);
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillOrigin(Image::Left);
    return img;
  };
  Image* trail = layer("Trail", kTrail);
  Image* fill = layer("Fill", kPlayerFill);
  auto* shineRt = Node("Shine", trackRt->transform(), {0, 0.55f}, {1, 1}, {0.5f, 0.5f}, {0, -2}, {-10, -2});
  Paint(shineRt, Color(1, 1, 1, 0.18f), 6);

  auto* trailer = trail->gameObject()->AddComponent<BarTrail>();
  trailer->fillSource = fill;
  trailer->fillSelf = trail;
  trailer->kick = frameRt;

  // Awake registers the listener, so the fields go in before the build scope ends.
  auto* bar = panel->gameObject()->AddComponent<brawlix::UIHealthBar>();
  bar->registeredEvent = brawlix::EventID::PlayerHPChanged;
  bar->healthBar = fill;
  bar->targetDisplays.emplace_back(face);
  return bar;
}

// The slow-motion cue: dark bands along the view's edges, thickest at the rim, fading inwards.
// Drawn first, under the bars and numbers.
void SlowmotionVignette(Transform* canvas) {
  auto* rt = Node("Slowmotion Vignette", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetRaycastTarget(false);
  // Alpha starts at zero. The painter multiplies everything by the image's alpha, so wash and
  // rings strengthen and fade through this one value.
  img->SetColor(Color::Hex(0x16204a, 0.0f));
  img->SetIcon([](engine::DrawList& list, engine::Rect r, Color c) {
    // A light cool wash over everything, then ten rings over the outer fifth of the shorter side,
    // each fainter than the one outside it.
    Color wash = c;
    wash.a = c.a * 0.12f;
    list.FillRect(r, wash);
    constexpr int kRings = 10;
    // On a 1920 by 1080 view each band is 21.6 thick, so the ten together reach 216 inwards.
    const float band = std::min(r.width, r.height) / 5 / kRings;
    for (int k = 0; k < kRings; ++k) {
      // t falls from 1 at the rim to 0.1 at the innermost ring, which takes a ring's alpha from
      // 30% to 3% of the image's.
      float t = 1 - static_cast<float>(k) / kRings;
      Color ring = c;
      ring.a = c.a * t * 0.3f;
      float in = band * static_cast<float>(k);
      engine::Rect o{r.x + in, r.y + in, r.width - 2 * in, r.height - 2 * in};
      list.FillRect({o.x, o.y, o.width, band}, ring);
      list.FillRect({o.x, o.y + o.height - band, o.width, band}, ring);
      // The side strips leave out the corners that the top and bottom strips already cover;
      // painting these see-through corners twice would darken them.
      list.FillRect({o.x, o.y + band, band, o.height - 2 * band}, ring);
      list.FillRect({o.x + o.width - band, o.y + band, band, o.height - 2 * band}, ring);
    }
  });
  // Off to begin with, so the full-view image is not drawn while no slow motion is running. The
  // cue component holds the image and stays enabled itself.
  img->SetEnabled(false);
  auto* cue = rt->gameObject()->AddComponent<brawlix::SlowmotionCue>();
  cue->image = img;
}

// Creation order is drawing order here, which is why the vignette comes before the bars. The
// canvas is made without a parent and goes back through canvasOut, so it does not sit under the
// services object.
brawlix::HealthBarController* BuildHealthBars(engine::Canvas*& canvasOut) {
  auto* canvas = engine::Canvas::Create("Health Bars");
  canvas->SetSortingLayerName("Low UI");
  canvasOut = canvas;
  Transform* root = canvas->transform();
  SlowmotionVignette(root);
  auto* controller = canvas->gameObject()->AddComponent<brawlix::HealthBarController>();
  for (int k = 0; k < 3; ++k)
    controller->healthBar2s.emplace_back(
        FollowerBar(root, "Enemy Bar " + std::to_string(k + 1), brawlix::TargetType::Enemy, kEnemyTrack, kEnemyFill));
  // The chevron and the player's bar are separate followers in the same list, both with the Player
  // target type.
  controller->playerFollower.emplace_back(PlayerMarker(root));
  controller->playerFollower.emplace_back(
      FollowerBar(root, "Player Bar", brawlix::TargetType::Player, kPlayerTrack, kPlayerFill));
  controller->healthBars.emplace_back(CornerBar(root));
  return controller;
}

// Pre-made instances of each partition, so the first hits of a fight allocate nothing.
void Prefill(brawlix::Partition& part, int count) {
  for (int k = 0; k < count; ++k) {
    GameObject* go = engine::Instantiate(part.objectTemplate, part.storage.Get());
    // Switched off right after creation, so it waits in storage unseen.
    go->SetActive(false);
    // Tells the instance which storage it belongs to. An object without an Ammo component is just
    // left inactive under the holder.
    if (auto* ammo = go->GetComponent<brawlix::Ammo>()) ammo->SetStorage(part.storage.Get());
  }
}

}  // namespace

void RegisterEffectTemplates() {
  // BuildMatchEffects and RegisterEffectsDemo both call this, in either order; the flag makes
  // later calls return before registering anything twice.
  static bool done = false;
  if (done) return;
  done = true;
  engine::Templates::Register(kDamageNumberTemplate, BuildDamageNumber);
  engine::Templates::Register(kImpactTemplate, [](Transform* p) {
    return BuildEffect(p, "Impact", "impact", false, kImpactLife, true, 1.35f, 4);
  });
  engine::Templates::Register(
      kDustTemplate, [](Transform* p) { return BuildEffect(p, "Dust", "dust", false, kDustLife, true, 1.3f, 3); });
  // The only looping effect here, and the only one without a random turn: its orbit is drawn as a
  // flat ellipse and has to stay level.
  engine::Templates::Register(
      kStunTemplate, [](Transform* p) { return BuildEffect(p, "Stun", "stun", true, kStunLife, false, 1.25f, 5); });
  engine::Templates::Register(kBloodTemplate, BuildBlood);
}

MatchEffects BuildMatchEffects(Transform* servicesParent) {
  RegisterEffectTemplates();
  // The scope holds back Awake until it ends, so every field below is in place by the time the
  // components wake.
  engine::BuildScope scope;
  MatchEffects out;
  GameObject* fx = GameObject::Create("Hit Effects", servicesParent);

  auto* pool = fx->AddComponent<brawlix::Pool>();
  struct Entry {
    const char* holder;
    const char* templ;
    int prefill;
  };
  // The position in this table is the pool's partition index, so the order must match the template
  // names in the header. The counts prepare 29 instances in all.
  static constexpr std::array<Entry, 5> kPartitions = {{{"Damage Numbers", kDamageNumberTemplate, 8},
                                                        {"Impacts", kImpactTemplate, 6},
                                                        {"Dust", kDustTemplate, 4},
                                                        {"Stun", kStunTemplate, 3},
                                                        {"Blood", kBloodTemplate, 8}}};
  for (const Entry& e : kPartitions) {
    GameObject* holder = GameObject::Create(e.holder, fx->transform());
    brawlix::Partition part;
    part.storage = holder->transform();
    // The result of Find is dereferenced directly, so the templates must already be registered;
    // the first line of this function sees to that.
    part.objectTemplate = *engine::Templates::Find(e.templ);
    // Filled before the push, because the move hands the partition's contents to the pool and
    // leaves this local one not to be relied on.
    Prefill(part, e.prefill);
    pool->partitions.push_back(std::move(part));
  }

  auto* hits = fx->AddComponent<brawlix::CollisionFXController>();
  // By CollisionFX: stun stars sit over the head; the others centre on the contact.
  hits->offsetList = {{0, 0}, {0, 0}, {0, -0.45f}, {0, 0}};
  hits->angleOffset = 0;
  // 0 switches blood off; 1, the classic red, is the stored default.
  hits->bloodColors = {Color::Clear(), kBloodRed, Color::Hex(0x5fd33a), Color::Hex(0x2f7dff), Color::Hex(0x1a1a1a)};
  hits->currentColor = kBloodRed;
  // The player's stored choice from the settings panel.
  int bloodIndex = brawlix::PlayerPersistentData::Blood();
  // Comes after the colour list it chooses from and after the default above, so that the stored
  // choice has the last word.
  hits->SetBloodColor(bloodIndex, false);

  auto* numbers = fx->AddComponent<brawlix::DamageShowerController>();
  numbers->dmgShowerTemplate = *engine::Templates::Find(kDamageNumberTemplate);
  // The entries follow the tags noted at the palette: EnemyDealer, PlayerDealer, None.
  numbers->colorList = {kHurtPlayer, kHurtEnemy, kHeal};
  // More than the crowding distance and than a three-digit number is wide (about 1.2 units): one
  // shift usually clears the number it landed on, sideways too.
  numbers->scale = 1.4f;

  out.pool = pool;
  out.collisionFX = hits;
  out.damageShower = numbers;
  out.healthBars = BuildHealthBars(out.barCanvas);
  return out;
}

brawlix::BodyCorpse* AddBodyCorpse(GameObject* segment) {
  auto* corpse = segment->AddComponent<brawlix::BodyCorpse>();
  corpse->lifeTime = kCorpseLifeTime;
  // Awake may have run already (a segment built outside a build scope).
  corpse->Restart();
  // Switched off last, so the countdown does not run on a whole fighter and the segment keeps its
  // full life for the moment it breaks.
  corpse->SetEnabled(false);
  return corpse;
}

// --- fx-demo --------------------------------------------------------------------------------
namespace {

// Plays a loop of hits between two hanging fighters: damage, blocks, a large hit with stun
// stars, blood, heals, and the bars that follow it all.
class EffectsDemoDirector : public engine::Component {
 public:
  engine::Ref<brawlix::Player> player;
  engine::Ref<brawlix::EnemyAI> enemy;

 protected:
  void Start() override {
    // Done in Start, when the scene has been built and the health-bar controller can be found.
    // Without a controller the demo runs on with no enemy bar assigned.
    if (enemy) {
      std::vector<brawlix::EnemyAI*> wave{enemy.Get()};
      if (auto* bars = brawlix::HealthBarController::Instance()) bars->ChangeHealthBarUI(wave, {0});
    }
  }
  void Update() override {
    wait_ -= engine::Time::deltaTime();
    if (wait_ > 0) return;
    // Quick at first, so a picture a second in catches several effects at once.
    wait_ = step_ < 6 ? 0.14f : 0.5f;
    Play(step_++ % 6);
  }

 private:
  static Vec3 PartPos(brawlix::StickmanControl* f, brawlix::BodyPartName n) {
    brawlix::BodyPart* p = f->GetPart(n);
    // Falls back to the fighter's own position when the part is missing, so a spawn still has a
    // place to go.
    return p ? p->transform()->position() : f->transform()->position();
  }
  void Play(int step) {
    auto* fx = brawlix::CollisionFXController::Instance();
    auto* numbers = brawlix::DamageShowerController::Instance();
    // Without the services or a fighter the step is skipped, though the counter has already moved
    // on.
    if (!fx || !numbers || !player || !enemy) return;
    using brawlix::BodyPartName;
    using brawlix::CollideTag;
    using brawlix::CollisionFX;
    using brawlix::TextType;
    auto jitter = [] { return Vec3{engine::Random::Range(-0.2f, 0.2f), engine::Random::Range(-0.2f, 0.2f), 0}; };
    auto hitEnemy = [&](BodyPartName n, int amount, TextType type) {
      Vec3 at = PartPos(enemy, n) + jitter();
      fx->Spawn(at, CollisionFX::Impulse);
      numbers->Spawn(at, CollideTag::PlayerDealer, amount, type);
      if (brawlix::BodyPart* p = enemy->GetPart(n))
        fx->BloodSpawn(at, Vec2{engine::Random::Range(-1.0f, 1.0f), 1}, p->transform());
      // The enemy loses only a quarter of the number shown, 45 for a 180, and is healed once below
      // a third of its maximum, so the loop can keep running.
      enemy->TakeDamage(amount / 4);
      if (enemy->health < enemy->MaxHealth() / 3) enemy->Heal(0.6f);
    };
    switch (step) {
      case 0:
        hitEnemy(BodyPartName::Head, 180, TextType::Damage);
        break;
      case 1:
        hitEnemy(BodyPartName::Body, 216, TextType::Damage);
        break;
      case 2: {
        // The blocked hit: dust and an amount of 0 at the player's right hand, with no blood and
        // no loss of health.
        Vec3 at = PartPos(player, BodyPartName::HandRight) + jitter();
        fx->Spawn(at, CollisionFX::Dust);
        numbers->Spawn(at, CollideTag::PlayerDealer, 0, TextType::Damage);
        break;
      }
      case 3: {
        hitEnemy(BodyPartName::Head, 540, TextType::Large);
        // The stars are given the head's transform as well as its position, and are left out if
        // the head is missing.
        if (brawlix::BodyPart* head = enemy->GetPart(BodyPartName::Head))
          fx->Spawn(head->transform()->position(), CollisionFX::Stun, head->transform(), 1.5f);
        break;
      }
      case 4: {
        Vec3 at = PartPos(player, BodyPartName::Body) + jitter();
        fx->Spawn(at, CollisionFX::Impulse);
        numbers->Spawn(at, CollideTag::EnemyDealer, 100, TextType::Damage);
        if (brawlix::BodyPart* p = player->GetPart(BodyPartName::Body))
          fx->BloodSpawn(at, Vec2{-1, 0.4f}, p->transform());
        player->TakeDamage(100);
        break;
      }
      case 5: {
        // The number shows what Heal returned and not the 0.35 asked for.
        int healed = player->Heal(0.35f);
        numbers->Spawn(PartPos(player, BodyPartName::Head), CollideTag::None, healed, TextType::Heal);
        break;
      }
      default:
        break;
    }
  }

  float wait_ = 0.2f;
  int step_ = 0;
};

void BuildDemo(engine::Scene&) {
  SetupGameLayers();
  engine::Time::SetFixedDeltaTime(0.006f);
  auto* services = GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  BuildFightCamera();
  BuildArena();
  BuildMatchEffects(services->transform());
  GameObject* p = BuildPlayer(nullptr, brawlix::StickmanSkin::Classic);
  p->transform()->SetPosition({-2.6f, -3.2f, 0});
  GameObject* e = BuildEnemy(nullptr, brawlix::StickmanSkin::Classic);
  e->transform()->SetPosition({2.6f, -3.2f, 0});
  auto* director = GameObject::Create("Director")->AddComponent<EffectsDemoDirector>();
  director->player = p->GetComponent<brawlix::Player>();
  director->enemy = e->GetComponent<brawlix::EnemyAI>();
  director->enemy->postEventID = brawlix::EventID::Enemy1HPChanged;
  brawlix::Player::instance = director->player;
}

}  // namespace

// Registers the scene by name only; BuildDemo does its work when the scene is loaded, with the
// fighter and effect templates already in place.
void RegisterEffectsDemo() {
  RegisterFighterTemplates();
  RegisterEffectTemplates();
  engine::SceneManager::Register("fx-demo", BuildDemo);
}

}  // namespace content
