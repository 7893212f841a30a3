/*
 * Builds a scene that exercises the renderer: sprites, jointed figures, particles, drawn
 * animations, world text and an overlay panel. RegisterRenderDemo stores the builder under a scene
 * name, and the builder creates the objects and hands the moving ones to a DemoDriver. From then
 * on the driver's Update poses them each frame from the current time alone, so nothing accumulates
 * or drifts. The overlay draws itself through the provider hook and doesn't depend on the driver.
 * Everything in the world lies at z = 0, so the sorting orders decide what covers what.
 */
#include "content/RenderDemo.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListProvider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMesh.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// A null parent makes a root object, and pos is local to the parent. The shape is moved into the
// renderer.
GameObject* Sprite(const std::string& name, Transform* parent, Vec3 pos, Shape shape, Color color, int order,
                   const char* layer = "Default") {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* sr = go->AddComponent<SpriteRenderer>(std::move(shape));
  sr->color = color;
  sr->SetSortingOrder(order);
  sr->SetSortingLayerName(layer);
  return go;
}

// A stickman: capsule limbs hung from their joints, so turning a joint swings the limb.
struct Fighter {
  // The joints PoseFighter turns. BuildFighter fills them all together, so a set root means the
  // others were set too.
  engine::Ref<Transform> root, armBack, armFront, foreBack, foreFront, legBack, legFront, shinBack, shinFront;
};

// hip is the origin the limbs are measured from. Offsets from baseOrder stack the parts: back
// limbs 0, torso 1, front leg 2, head 3, front arm 4. With a base of 10 the figure takes orders 10
// to 14, and whatever it holds has to sort around those.
Fighter BuildFighter(const std::string& name, Vec3 hip, bool mirrored, Color body, Color back, int baseOrder) {
  Fighter f;
  GameObject* root = GameObject::Create(name);
  root->transform()->SetLocalPosition(hip);
  // Half a turn about y sends local +x to -x, so one set of poses serves both sides and the enemy
  // faces the player.
  if (mirrored) root->transform()->SetLocalEulerAngles({0, 180, 0});
  Transform* r = root->transform();
  f.root = r;
  auto limb = [&](const char* n, Transform* parent, Vec3 joint, Vec2 size, Color c, int order) {
    // Shifts the capsule down so that the joint lies at the centre of its top cap. For a 0.72 by
    // 2.3 leg the offset is -1.15 + 0.36 = -0.79, leaving just the round cap above the joint, and
    // the limb turns there without opening a gap.
    GameObject* go = Sprite(n, parent, joint, Shape::Capsule(size).WithOffset({0, -size.y * 0.5f + size.x * 0.5f}), c,
                            baseOrder + order);
    return go->transform();
  };
  f.legBack = limb("LegBack", r, {0, 0.1f, 0}, {0.72f, 2.3f}, back, 0);
  // The shin is a child of the leg and swings with it. Its joint at -1.6 is close to the centre of
  // the leg's lower cap (-0.79 - 1.15 + 0.36 = -1.58), so the round ends overlap and the knee
  // stays smooth when bent.
  f.shinBack = limb("ShinBack", f.legBack, {0, -1.6f, 0}, {0.66f, 2.5f}, back, 0);
  f.armBack = limb("ArmBack", r, {0, 3.3f, 0}, {0.62f, 1.9f}, back, 0);
  f.foreBack = limb("ForeBack", f.armBack, {0, -1.3f, 0}, {0.56f, 1.9f}, back, 0);
  Sprite("Torso", r, {0, 1.75f, 0}, Shape::Capsule({0.95f, 3.7f}), body, baseOrder + 1);
  Sprite("Head", r, {0, 4.45f, 0}, Shape::Circle(0.95f), body, baseOrder + 3);
  f.legFront = limb("LegFront", r, {0, 0.1f, 0}, {0.72f, 2.3f}, body, 2);
  f.shinFront = limb("ShinFront", f.legFront, {0, -1.6f, 0}, {0.66f, 2.5f}, body, 2);
  f.armFront = limb("ArmFront", r, {0, 3.3f, 0}, {0.62f, 1.9f}, body, 4);
  f.foreFront = limb("ForeFront", f.armFront, {0, -1.3f, 0}, {0.56f, 1.9f}, body, 4);
  return f;
}

// Sets absolute angles from the time, in degrees. The swing repeats about every 1.26 seconds (2 pi
// / 5), and phase shifts it so that two fighters don't move in step.
void PoseFighter(const Fighter& f, float t, float phase) {
  // A fighter that was never built has no root and is skipped.
  if (!f.root) return;
  float s = std::sin(t * 5.0f + phase), c = std::cos(t * 5.0f + phase);
  // Swings between 35 and 105 degrees. The forearm follows the cosine, a quarter cycle away, so
  // the elbow doesn't move in lockstep with the shoulder.
  f.armFront->SetLocalEulerAngles({0, 0, 70 + 35 * s});
  f.foreFront->SetLocalEulerAngles({0, 0, 40 + 25 * c});
  f.armBack->SetLocalEulerAngles({0, 0, -35 - 20 * s});
  f.foreBack->SetLocalEulerAngles({0, 0, 50});
  f.legFront->SetLocalEulerAngles({0, 0, 22 + 8 * s});
  f.shinFront->SetLocalEulerAngles({0, 0, -28});
  f.legBack->SetLocalEulerAngles({0, 0, -20 - 6 * s});
  f.shinBack->SetLocalEulerAngles({0, 0, -12});
}

// Starts with a tip straight up and goes round, switching between the outer and the inner radius.
// With points = 5 that makes 10 corners 36 degrees apart.
std::vector<Vec2> Star(float outer, float inner, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = engine::kPi / 2 + engine::kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

std::shared_ptr<engine::AnimationSet> MakeFlagAnimations() {
  auto set = std::make_shared<engine::AnimationSet>("flag");
  set->Add("wave", 1.2f, [](engine::DrawList& dl, float t) {
    dl.FillCapsule({0, 0}, {0, 7}, 0.16f, Color::Hex(0x5d4037));
    std::vector<Vec2> top, bottom;
    for (int i = 0; i <= 8; ++i) {
      float x = static_cast<float>(i) * 0.45f;
      // The wave's height grows with the distance from the pole: 0 at x = 0, so the cloth stays
      // attached, and the full 0.22 at the free end, x = 3.6. The time term makes one whole turn
      // over the clip, so the loop has no seam.
      float y = std::sin(t * 2 * engine::kPi - x * 1.4f) * 0.22f * (x / 3.6f);
      top.push_back({x + 0.1f, 6.9f + y});
      bottom.push_back({x + 0.1f, 5.0f + y});
    }
    std::vector<Vec2> outline = top;
    // The lower edge is added backwards to make one continuous outline. Added forwards, the
    // polygon would cross itself.
    outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
    dl.FillPolygon(outline, Color::Hex(0xe74c3c));
    dl.Polyline(top, 0.12f, Color::Hex(0xffffff, 0.8f));
    dl.FillCircle({0, 7.1f}, 0.3f, Color::Hex(0xf1c40f));
  });
  return set;
}

std::shared_ptr<engine::AnimationSet> MakeCoinAnimations() {
  auto set = std::make_shared<engine::AnimationSet>("coin");
  set->Add("spin", 1.0f, [](engine::DrawList& dl, float t) {
    // The absolute cosine narrows the coin twice in each cycle. At t = 0.25 it is edge on with w =
    // 0, and the constant added to the width keeps a sliver of 0.08 visible.
    float w = std::abs(std::cos(t * 2 * engine::kPi));
    dl.FillEllipse({0, 0}, {1.1f * w + 0.08f, 1.1f}, Color::Hex(0xd4a017));
    dl.FillEllipse({0, 0}, {0.8f * w + 0.04f, 0.8f}, Color::Hex(0xf7d046));
  });
  set->Add("pop", 0.4f, [](engine::DrawList& dl, float t) {
    dl.FillCircle({0, 0}, 1.2f + t * 1.5f, Color::Hex(0xfff3b0, 1 - t));
  });
  return set;
}

// A heads-up panel drawn through the overlay hook, the way UI canvases draw.
class DemoHud : public engine::Component, public engine::DrawListProvider {
 public:
  // Registration follows the enabled state, so a disabled panel is no longer among the providers.
  // Each OnEnable needs its matching OnDisable.
  void OnEnable() override { RegisterProvider(); }
  void OnDisable() override { UnregisterProvider(); }
  int sortingLayerValue() const override { return engine::SortingLayers::Value("UI"); }
  void Draw(engine::DrawContext& ctx) override {
    auto& dl = ctx.list;
    const float W = static_cast<float>(ctx.width), H = static_cast<float>(ctx.height);
    // Sizes are written for a screen 720 high and scaled by u. At a height of 1080 u is 1.5, so a
    // 420 bar becomes 630 pixels wide.
    const float u = H / 720.0f;
    float t = static_cast<float>(engine::Time::time());
    // Draws the backing, the coloured fill and the label of one health bar. fill is a fraction
    // from 0 to 1 of the inner width, and right mirrors the bar.
    auto bar = [&](float x, float fill, Color c, const char* label, bool right) {
      engine::Rect back{x, H - 74 * u, 420 * u, 44 * u};
      dl.FillRoundedRect(back, 14 * u, Color::Hex(0x101820, 0.55f));
      engine::Rect inner{back.x + 8 * u, back.y + 8 * u, (back.width - 16 * u) * fill, back.height - 16 * u};
      // Moves the fill against the right end, so the enemy's bar empties towards its own screen
      // edge. At a fill of 0.45 it is 404 * 0.45, about 182 units wide.
      if (right) inner.x = back.xMax() - 8 * u - inner.width;
      dl.FillRoundedRect(inner, 9 * u, c);
      engine::TextStyle st;
      st.pixelSize = 19 * u;
      st.font = engine::FontStyle::Bold;
      st.anchor = right ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
      dl.Text(label, {right ? back.xMax() - 20 * u : back.x + 20 * u, back.center().y}, st, Color::White());
    };
    bar(24 * u, 0.78f, Color::Hex(0x2ecc71), "PLAYER", false);
    // 444 is the bar's 420 plus the same margin of 24 that the left bar has. The fill sways
    // between 0.40 and 0.50.
    bar(W - 444 * u, 0.45f + 0.05f * std::sin(t * 3), Color::Hex(0xe74c3c), "ENEMY", true);

    // A ticker clipped to its box, as a UI mask would.
    engine::Rect box{W * 0.5f - 150 * u, 18 * u, 300 * u, 40 * u};
    dl.FillRoundedRect(box, 20 * u, Color::Hex(0x101820, 0.6f));
    // The clip has to be popped after the text, or it would still apply to what is drawn next. It
    // is 14 units narrower at either end, which keeps the letters off the rounded corners.
    dl.PushClipRect({box.x + 14 * u, box.y, box.width - 28 * u, box.height});
    engine::TextStyle st;
    st.pixelSize = 20 * u;
    st.anchor = engine::TextAnchor::MiddleLeft;
    // The text enters at the right edge and moves left at 140 units a second. It starts over after
    // 700 units, which is every 5 seconds at any screen size.
    float x = box.xMax() - std::fmod(t * 140 * u, 700 * u);
    dl.Text("ROUND 1  \xe2\x80\xa2  FIGHT!  \xe2\x80\xa2  render demo", {x, box.center().y}, st, Color::Hex(0xf9ca24));
    dl.PopClipRect();
  }
};

class DemoDriver : public engine::Component {
 public:
  // Filled in by BuildRenderDemo after the component is added. Update skips a target that is
  // unset.
  Fighter player, enemy;
  engine::Ref<Transform> star, clouds;
  engine::Ref<SpriteRenderer> ropeSprite;
  struct Floating {
    engine::Ref<engine::TextMesh> text;
    Vec3 start;
    // Both in seconds: period is the length of one rise, and offset moves the text along within
    // it.
    float period, offset;
  };
  std::vector<Floating> texts;

  void Update() override {
    float t = static_cast<float>(engine::Time::time());
    PoseFighter(player, t, 0);
    PoseFighter(enemy, t, 1.7f);
    if (star) star->SetLocalEulerAngles({0, 0, t * 60});
    // Drifts from -5 to 5 in 12.5 seconds and then begins again at -5.
    if (clouds) clouds->SetLocalPosition({std::fmod(t * 0.8f, 10.0f) - 5, 0, 0});
    if (ropeSprite) {
      // The rope's shape is rebuilt each frame. The sideways shift grows with the square of k, so
      // the top stays fixed, the middle moves at most 0.3 and the end 1.2, which bends the rope
      // instead of tilting it.
      std::vector<Vec2> pts;
      for (int i = 0; i <= 10; ++i) {
        float k = static_cast<float>(i) / 10.0f;
        pts.push_back({std::sin(t * 2.2f) * 1.2f * k * k, -5.0f * k});
      }
      ropeSprite->SetShape(Shape::Polyline(pts, 0.18f));
    }
    for (Floating& f : texts) {
      if (!f.text) continue;
      // Progress through the current rise, from 0 up to but not including 1. period must not be
      // zero, as it divides here.
      float k = std::fmod(t + f.offset, f.period) / f.period;
      f.text->transform()->SetLocalPosition(f.start + Vec3{0, 2.5f * k, 0});
      // Opaque for the first 60 percent, then an even fade: k = 0.8 gives an alpha of 0.5.
      f.text->color.a = k < 0.6f ? 1.0f : 1.0f - (k - 0.6f) / 0.4f;
      // Pops from 0.6 to full size in the first tenth of the rise. At k = 0.05 the scale is 0.8,
      // and at 0.1 both branches give 1, so there is no jump.
      f.text->transform()->SetLocalScale(Vec3{1, 1, 1} * (k < 0.1f ? 0.6f + 4 * k : 1.0f));
    }
  }
};

// Sets up the whole scene in one pass. The order matters where a later object hangs from an
// earlier one: the sword needs the player's forearm, the sparkle needs the star, and the texts
// need the driver.
void BuildRenderDemo(engine::Scene&) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetLocalPosition({0, 0, -50});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 30;
  cam->backgroundColor = Color::Hex(0x9fd8f0);

  // Backdrop, far to near.
  Sprite("Sky band", nullptr, {0, 8, 0}, Shape::Box({60, 12}), Color::Hex(0x84c8e8), -100);
  Sprite("Sun halo", nullptr, {15, 8.5f, 0}, Shape::Circle(3.6f), Color::Hex(0xfff6c2, 0.45f), -95);
  Sprite("Sun", nullptr, {15, 8.5f, 0}, Shape::Circle(2.4f), Color::Hex(0xffd966), -94);
  // The three clouds share this parent, so the driver moves them together by setting one position.
  GameObject* clouds = GameObject::Create("Clouds");
  for (Vec3 p : {Vec3{-16, 9, 0}, Vec3{-2, 10.5f, 0}, Vec3{10, 7.5f, 0}}) {
    GameObject* c = GameObject::Create("Cloud", clouds->transform());
    c->transform()->SetLocalPosition(p);
    Sprite("Puff", c->transform(), {0, 0, 0}, Shape::RoundedBox({6, 1.6f}, 0.8f), Color::Hex(0xffffff, 0.92f), -90);
    Sprite("Puff", c->transform(), {-1, 0.8f, 0}, Shape::Circle(1.3f), Color::Hex(0xffffff, 0.92f), -90);
    Sprite("Puff", c->transform(), {1.1f, 0.6f, 0}, Shape::Circle(1.0f), Color::Hex(0xffffff, 0.92f), -90);
  }
  Sprite("Far hills", nullptr, {0, 0, 0},
         Shape::Polygon({{-26, -8},
                         {-26, -1},
                         {-20, 4},
                         {-15, 0},
                         {-9, 5.5f},
                         {-3, 0.5f},
                         {3, 3.5f},
                         {8, -0.5f},
                         {14, 5},
                         {19, 1},
                         {26, 3.5f},
                         {26, -8}}),
         Color::Hex(0x7fa8c9), -80);
  Sprite("Near hills", nullptr, {0, 0, 0},
         Shape::Polygon({{-26, -8},
                         {-26, -3.5f},
                         {-18, -1},
                         {-11, -4},
                         {-4, -2.2f},
                         {5, -4.5f},
                         {12, -1.8f},
                         {20, -4},
                         {26, -2.5f},
                         {26, -8}}),
         Color::Hex(0x5f8fa8), -70);
  // Centred at -14 and 14 high, so its top is at y = -7. The grass strip, the crate (-5.4 less
  // half its 3.2) and the foot of the flagpole all rest on that height.
  Sprite("Ground", nullptr, {0, -14, 0}, Shape::Box({60, 14}), Color::Hex(0x6ab04c), -60);
  Sprite("Grass edge", nullptr, {0, -7, 0}, Shape::Polyline({{-26, 0}, {26, 0}}, 0.45f), Color::Hex(0x4e8a35), -59);

  // Props.
  GameObject* platform =
      Sprite("Platform", nullptr, {-14, 2.5f, 0}, Shape::RoundedBox({7, 0.9f}, 0.4f), Color::Hex(0xa0522d), -20);
  // Hangs from the platform and sorts just behind it. The straight line is a starting shape that
  // the driver replaces on its first Update.
  GameObject* rope = Sprite("Rope", platform->transform(), {2.6f, -0.3f, 0}, Shape::Polyline({{0, 0}, {0, -5}}, 0.18f),
                            Color::Hex(0x8d6e63), -21);
  GameObject* crate =
      Sprite("Crate", nullptr, {14, -5.4f, 0}, Shape::RoundedBox({3.2f, 3.2f}, 0.3f), Color::Hex(0xc8873a), -10);
  // The rim and the brace are children of the crate, so they move with it, and sort one step above
  // it to stay visible.
  Sprite("Crate rim", crate->transform(), {0, 0, 0},
         Shape::Polyline({{-1.25f, -1.25f}, {1.25f, -1.25f}, {1.25f, 1.25f}, {-1.25f, 1.25f}}, 0.22f, true),
         Color::Hex(0x8e5b24), -9);
  Sprite("Crate brace", crate->transform(), {0, 0, 0}, Shape::Polyline({{-1.2f, -1.2f}, {1.2f, 1.2f}}, 0.3f),
         Color::Hex(0x8e5b24), -9);
  GameObject* star =
      Sprite("Star", nullptr, {8.5f, 6.5f, 0}, Shape::Polygon(Star(1.4f, 0.6f, 5)), Color::Hex(0xf9ca24), 5);

  // Fighters: the enemy is the same build turned round (a y rotation of 180 mirrors).
  auto* driver = GameObject::Create("Demo")->AddComponent<DemoDriver>();
  driver->player = BuildFighter("Player", {-5, -2.6f, 0}, false, Color::Hex(0x263046), Color::Hex(0x4a5878), 10);
  driver->enemy = BuildFighter("Enemy", {4.5f, -2.6f, 0}, true, Color::Hex(0xc0392b), Color::Hex(0x8e2a20), 10);
  // A child of the front forearm, placed close to its lower end, so the sword follows the hand
  // through both joints.
  GameObject* sword = GameObject::Create("Sword", driver->player.foreFront);
  sword->transform()->SetLocalPosition({0, -1.55f, 0});
  // The blade is drawn along +x. Turning it by -90 degrees points it down the forearm's own axis,
  // away from the elbow.
  sword->transform()->SetLocalEulerAngles({0, 0, -90});
  // Grip 15, blade 16 and guard 17 all sort above the front arm's 14, so the sword covers the hand
  // and the guard covers the root of the blade.
  Sprite("Blade", sword->transform(), {0, 0, 0},
         Shape::Polygon({{0.3f, -0.16f}, {3.6f, -0.12f}, {4.3f, 0}, {3.6f, 0.12f}, {0.3f, 0.16f}}),
         Color::Hex(0xdfe6e9), 16);
  Sprite("Guard", sword->transform(), {0.3f, 0, 0}, Shape::RoundedBox({0.22f, 1.0f}, 0.1f), Color::Hex(0xf1c40f), 17);
  Sprite("Grip", sword->transform(), {-0.05f, 0, 0},
         Shape::Capsule({0.7f, 0.26f}, engine::CapsuleDirection::Horizontal), Color::Hex(0x5d4037), 15);

  // Effects.
  GameObject* blood = GameObject::Create("Blood");
  blood->transform()->SetLocalPosition({2.4f, 1.5f, 0});
  auto* bp = blood->AddComponent<engine::ParticleSystem>();
  bp->duration = 0.9f;
  bp->bursts = {{0.2f, 26}};
  bp->startLifetime = {0.6f, 1.1f};
  bp->startSpeed = {5, 11};
  bp->startSize = {0.22f, 0.5f};
  bp->startColor = Color::Hex(0xb3001b);
  bp->startColorMax = Color::Hex(0xff2a3a);
  bp->gravityModifier = 1.6f;
  bp->angle = 150;
  bp->spread = 70;
  bp->endSize = 0.5f;
  bp->SetSortingOrder(30);
  GameObject* dust = GameObject::Create("Dust");
  dust->transform()->SetLocalPosition({-4.5f, -6.6f, 0});
  auto* dp = dust->AddComponent<engine::ParticleSystem>();
  dp->rateOverTime = 22;
  dp->startLifetime = {0.8f, 1.6f};
  dp->startSpeed = {0.8f, 2.2f};
  dp->startSize = {0.35f, 0.8f};
  dp->startColor = Color::Hex(0xd7ccc8, 0.7f);
  // The start colour with an alpha of 0, so the dust thins out without changing its hue while it
  // grows.
  dp->endColor = Color::Hex(0xd7ccc8, 0.0f);
  dp->endSize = 2.0f;
  dp->spread = 120;
  dp->radius = 1.2f;
  dp->drag = 1.5f;
  dp->SetSortingOrder(25);
  // Hangs from the star, so the sparks come from where the star is. Order 6 puts them just above
  // the star's 5.
  GameObject* sparkle = GameObject::Create("Sparkle", star->transform());
  auto* sp = sparkle->AddComponent<engine::ParticleSystem>();
  sp->rateOverTime = 30;
  // Runs on unscaled time, so the sparks keep their pace when game time is slowed or stopped.
  sp->useUnscaledTime = true;
  sp->startLifetime = {0.4f, 0.9f};
  sp->startSpeed = {1.5f, 3.5f};
  sp->startSize = {0.1f, 0.22f};
  sp->startColor = Color::Hex(0xfffbe0);
  sp->spread = 360;
  sp->endSize = 0;
  sp->look = engine::ParticleSystem::Look::Square;
  sp->SetSortingOrder(6);

  GameObject* flag = GameObject::Create("Flag");
  flag->transform()->SetLocalPosition({-20.5f, -7, 0});
  auto* fa = flag->AddComponent<engine::SkeletonAnimation>();
  fa->SetAnimationSet(MakeFlagAnimations());
  fa->SetAnimationName("wave");
  fa->SetSortingOrder(-15);
  GameObject* coinGo = GameObject::Create("Coin");
  coinGo->transform()->SetLocalPosition({19, 1.5f, 0});
  auto* ca = coinGo->AddComponent<engine::SkeletonAnimation>();
  ca->SetAnimationSet(MakeCoinAnimations());
  ca->SetAnimationName("spin");
  // Track 1 plays over the spin: the pop is queued once with a delay of 0.9 seconds, and the empty
  // animation after it clears the track so that only the spin remains.
  ca->state().AddAnimation(1, "pop", false, 0.9f);
  ca->state().AddEmptyAnimation(1, 0, 0);
  ca->SetSortingOrder(5);

  // Makes a damage number and registers it with the driver. The position is kept as the start of
  // the rise, because Update writes the object's position anew every frame.
  auto text = [&](const char* s, Vec3 at, Color c, int size, float period, float offset) {
    GameObject* go = GameObject::Create(std::string("Damage ") + s);
    go->transform()->SetLocalPosition(at);
    auto* tm = go->AddComponent<engine::TextMesh>();
    tm->text = s;
    tm->fontSize = size;
    tm->characterSize = 1;
    tm->color = c;
    tm->fontStyle = engine::FontStyle::Bold;
    tm->SetSortingOrder(40);
    driver->texts.push_back({tm, at, period, offset});
  };
  // Different periods and offsets keep the numbers from rising together. At time 0 this one is
  // halfway (1.0 / 2.0) and the next a quarter of the way (0.4 / 1.6).
  text("-12", {4.2f, 4.5f, 0}, Color::Hex(0xff5e3a), 18, 2.0f, 1.0f);
  text("-7", {6.6f, 3.2f, 0}, Color::Hex(0xffb142), 13, 1.6f, 0.4f);
  text("+25", {-6.5f, 4.8f, 0}, Color::Hex(0x2ecc71), 14, 2.4f, 1.2f);
  // Not added to the driver's texts, so it stays where it is, above the platform.
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetLocalPosition({-14, 3.9f, 0});
  auto* lt = label->AddComponent<engine::TextMesh>();
  lt->text = "Brawlix";
  lt->fontSize = 12;
  lt->characterSize = 1;
  lt->color = Color::Hex(0x3e2723);
  lt->SetSortingOrder(-19);

  // Hands the remaining moving objects over. The driver holds them as Ref and tests each one
  // before use.
  driver->star = star->transform();
  driver->clouds = clouds->transform();
  driver->ropeSprite = rope->GetComponent<SpriteRenderer>();
  GameObject::Create("HUD")->AddComponent<DemoHud>();
}

}  // namespace

// Only stores the builder under this name. It has to run before the scene is asked for by that
// name.
void RegisterRenderDemo() { engine::SceneManager::Register("render-demo", BuildRenderDemo); }

}  // namespace content
