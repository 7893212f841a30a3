/*
 * Builds two hazards, a spiked plate and a saw swinging on a chain, and registers both as
 * templates for the trap manager. In each, a Unit on the root carries the damage, and the part
 * that hurts has a Trap pointing back to that Unit. The saw is a pendulum of hinged bodies:
 * physics moves it, a fixed-step component tops up its energy, and a separate per-frame component
 * turns the blade's picture. Templates have to be registered before the manager looks them up.
 */
#include "content/Traps.h"

#include <cmath>
#include <vector>

#include "content/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/SawProtector.h"
#include "fighters/Trap.h"
#include "fighters/TrapManager.h"
#include "fighters/TrapType.h"
#include "fighters/Unit.h"

namespace content {
namespace {

using engine::Color;
using engine::Shape;
using engine::Vec2;

constexpr Color kSteel = Color::Hex(0xc3c8d0);
constexpr Color kDarkSteel = Color::Hex(0x5d636d);
constexpr Color kOutline = Color::Hex(0x0b0c10);
// Behind the fighters, in front of the backdrop.
constexpr int kTrapOrder = -6;

// Each shape gets its own child object, so a trap's picture is a stack of simple parts that follow
// their parent. Where a fill covers a larger outline shape of the same order, the outline is
// created first.
engine::SpriteRenderer* Draw(engine::Transform* parent, Shape shape, Color color, int order) {
  auto* go = engine::GameObject::Create("Picture", parent);
  auto* s = go->AddComponent<engine::SpriteRenderer>(std::move(shape));
  s->color = color;
  s->SetSortingOrder(order);
  return s;
}

// Points run counterclockwise from the right-hand end, 20 degrees apart at the default 18. The
// first point isn't repeated at the end, so the outline has to be drawn closed.
std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, int n = 18) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
    p.push_back(c + Vec2{rx * std::cos(a), ry * std::sin(a)});
  }
  return p;
}

// Spins the blade's picture; the blade's collider is round, so only the picture needs to turn.
class BladeSpin : public engine::Component {
 public:
  // Negative turns clockwise; 540 degrees is one and a half turns a second.
  float degreesPerSecond = -540;

 protected:
  void Update() override {
    engine::Vec3 e = transform()->localEulerAngles();
    // The remainder keeps the stored angle within one turn, so it doesn't grow and lose float
    // precision. fmod keeps the sign: -364 becomes -4.
    transform()->SetLocalEulerAngles({e.x, e.y, std::fmod(e.z + degreesPerSecond * engine::Time::deltaTime(), 360.0f)});
  }
};

// Keeps the saw swinging at its authored reach: when friction in the joints has taken energy
// out of the pendulum, a small push along its motion puts it back. Fighters that knock it about
// add energy of their own, which the chain soon loses again.
class SwingKeeper : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> blade;
  engine::Ref<engine::Transform> anchor;
  // Distance from pivot to hub with the chain straight; the energy sums take it as the pendulum's
  // length.
  float length = 1;
  // Angle from straight down at which the wanted swing comes to rest.
  float reachDegrees = 35;
  float push = 6;  // acceleration of the push, units per second squared

 protected:
  // Compares the blade's energy per unit of mass with that of a pendulum resting at the reach
  // angle. With gravity 9.81, length 1 and reach 35 degrees the target is 9.81 * (1 - 0.819),
  // about 1.77, which is a speed of about 1.88 at the lowest point.
  void FixedUpdate() override {
    if (!blade || !anchor) return;
    float g = -engine::Physics2D::gravity().y;
    // Without downward gravity there is no pendulum to keep going, and the target would be zero or
    // negative.
    if (g <= 0) return;
    Vec2 pivot = anchor->position().xy();
    Vec2 p = blade->position(), v = blade->velocity();
    // Height above the lowest point the hub reaches on a straight chain, so a blade hanging at
    // rest has zero energy.
    float height = p.y - (pivot.y - length);
    float energy = 0.5f * v.SqrMagnitude() + g * height;
    float wanted = g * length * (1 - std::cos(reachDegrees * engine::kDeg2Rad));
    // Energy is only ever added here; a blade swinging too hard is left to slow down through drag
    // and the joints.
    if (energy >= wanted) return;
    Vec2 arm = p - pivot;
    // The arm turned a quarter counterclockwise. For a blade hanging straight down, the arm (0,
    // -1) gives (1, 0), so a still saw is started to the right.
    Vec2 tangent = Vec2{-arm.y, arm.x}.Normalized();
    // At very low speed the velocity has no dependable direction, and normalising it could give
    // nothing to push along.
    Vec2 dir = v.Magnitude() > 0.2f ? v.Normalized() : tangent;
    // Multiplying by mass makes `push` an acceleration whatever the blade weighs: 6 on the 2.5 kg
    // saw is a force of 15.
    blade->AddForce(dir * (push * blade->mass()), engine::ForceMode2D::Force);
  }
};

// Layer, tag and Trap are set together here; the caller adds the collider that gives the part its
// shape.
engine::GameObject* Hurting(engine::Transform* parent, const char* name, brawlix::Unit* owner) {
  auto* go = engine::GameObject::Create(name, parent);
  go->SetLayer(layer::kTrap);
  go->SetTag("Trap");
  go->AddComponent<brawlix::Trap>()->SetBodyControl(owner);
  return go;
}

}  // namespace

// The root's origin is at the bottom of the plate, so the trap stands on the point where it is
// placed.
engine::GameObject* BuildThorn(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("Thorn", parent);
  auto* unit = root->AddComponent<brawlix::Unit>();
  unit->damage = kThornDamage;
  const int spikes = 8;
  const float width = 2.4f, height = 0.6f, base = 0.16f;
  // The base plate with warning stripes, then the spikes standing on it.
  Draw(root->transform(), Shape::RoundedBox({width + 0.24f, base + 0.06f}, 0.05f).WithOffset({0, base * 0.5f}),
       kOutline, kTrapOrder);
  Draw(root->transform(), Shape::RoundedBox({width + 0.16f, base}, 0.04f).WithOffset({0, base * 0.5f}),
       Color::Hex(0x2b2e35), kTrapOrder);
  // Stripes slant by 0.08 and repeat every 0.36; the last one ends at x = 1.26, just inside the
  // plate's edge at 1.28.
  for (int k = 0; k < 7; ++k) {
    float x = -width * 0.5f + 0.1f + 0.36f * static_cast<float>(k);
    Draw(root->transform(),
         Shape::Polygon({{x, 0.02f}, {x + 0.12f, 0.02f}, {x + 0.2f, base - 0.02f}, {x + 0.08f, base - 0.02f}}),
         Color::Hex(0xf2b134), kTrapOrder);
  }
  auto* spikesGo = Hurting(root->transform(), "Spikes", unit);
  // One box serves for the whole row. It spans 0.16 to 0.71, from the plate's top to 0.05 below
  // the tips, and the plate itself has no collider.
  auto* col = spikesGo->AddComponent<engine::BoxCollider2D>();
  col->SetSize({width, height - 0.05f});
  col->SetOffset({0, base + (height - 0.05f) * 0.5f});
  // 2.4 / 8 gives 0.3 a spike. The first runs from -1.18 to -0.92 with its tip at -1.05, leaving
  // 0.02 free at each side.
  float step = width / spikes;
  for (int k = 0; k < spikes; ++k) {
    float x0 = -width * 0.5f + step * static_cast<float>(k);
    std::vector<Vec2> spike{{x0 + 0.02f, base}, {x0 + step - 0.02f, base}, {x0 + step * 0.5f, base + height}};
    Draw(spikesGo->transform(), Shape::Polygon(spike), kSteel, kTrapOrder);
    Draw(spikesGo->transform(),
         Shape::Polygon({{x0 + step * 0.5f, base + height}, {x0 + step - 0.02f, base}, {x0 + step * 0.55f, base}}),
         kDarkSteel, kTrapOrder);
    Draw(spikesGo->transform(), Shape::Polyline(spike, 0.035f, true), kOutline, kTrapOrder);
  }
  return root;
}

// Links and saw are siblings under the root, not nested in one another, so hinges alone carry
// motion down the chain. The root's origin is the pivot, and the rest pose hangs straight down.
engine::GameObject* BuildChainSaw(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("ChainSaw", parent);
  auto* unit = root->AddComponent<brawlix::Unit>();
  unit->damage = kSawDamage;

  // The anchor: a bracket on a fixed body.
  auto* anchor = engine::GameObject::Create("Anchor", root->transform());
  auto* anchorRb = anchor->AddComponent<engine::Rigidbody2D>();
  // A static body holds its place under gravity and the chain's pull.
  anchorRb->SetBodyType(engine::RigidbodyType2D::Static);
  Draw(anchor->transform(), Shape::RoundedBox({0.9f, 0.3f}, 0.06f).WithOffset({0, 0.12f}), kOutline, kTrapOrder - 1);
  Draw(anchor->transform(), Shape::RoundedBox({0.82f, 0.22f}, 0.05f).WithOffset({0, 0.12f}), Color::Hex(0x3a3f48),
       kTrapOrder - 1);
  Draw(anchor->transform(), Shape::Circle(0.09f), kSteel, kTrapOrder);

  // The chain: rod bodies, each pinned to the one above at its top end, 0.7 kg each. Only the
  // chain's end carries a collider: the links touch nothing but the guard, and only the end can
  // reach the guard's edge, so the others' shapes would be broad-phase work for nothing (their
  // inertia is a thin rod's, set directly).
  constexpr float kLinkMass = 0.7f, kLinkWidth = 0.1f;
  const float ringLength = kChainLinkLength * 0.5f;
  // Walks down the chain: each link is hinged to `above` and then takes its place, so after the
  // loop it is the body the saw hangs from.
  engine::Rigidbody2D* above = anchorRb;
  engine::GameObject* last = nullptr;
  for (int k = 0; k < kChainLinks; ++k) {
    auto* link = engine::GameObject::Create("Link", root->transform());
    link->SetLayer(layer::kTrapChain);
    // Link k is centred k + 0.5 lengths down, which puts its top end at the lower end of the one
    // before; the hinges start unstretched.
    link->transform()->SetLocalPosition({0, -kChainLinkLength * (static_cast<float>(k) + 0.5f), 0});
    auto* rb = link->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(kLinkMass);
    rb->SetInertia(kLinkMass * (kChainLinkLength * kChainLinkLength + kLinkWidth * kLinkWidth) / 12);
    rb->SetDrag(0.02f);
    rb->SetAngularDrag(0.2f);
    if (k == kChainLinks - 1) link->AddComponent<engine::CapsuleCollider2D>()->SetSize({kLinkWidth, kChainLinkLength});
    auto* hinge = link->AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(above);
    hinge->SetAnchor({0, kChainLinkLength * 0.5f});
    // Two rings a link, seen alternately face on and edge on.
    for (int half = 0; half < 2; ++half) {
      // The ring centres lie a quarter of a link above and below the middle.
      const Vec2 at{0, ringLength * (0.5f - static_cast<float>(half))};
      if (half == 0) {
        // The half-height of 0.55 makes the ring a tenth longer than its share, so neighbouring
        // rings overlap and look linked.
        auto ring = Ellipse(at, 0.09f, ringLength * 0.55f);
        Draw(link->transform(), Shape::Polyline(ring, 0.075f, true), kOutline, kTrapOrder - 1);
        Draw(link->transform(), Shape::Polyline(ring, 0.04f, true), kSteel, kTrapOrder - 1);
      } else {
        Draw(link->transform(), Shape::RoundedBox({0.07f, ringLength * 1.1f}, 0.03f).WithOffset(at), kOutline,
             kTrapOrder - 1);
        Draw(link->transform(), Shape::RoundedBox({0.035f, ringLength * 1.05f}, 0.017f).WithOffset(at), kDarkSteel,
             kTrapOrder - 1);
      }
    }
    above = rb;
    last = link;
  }
  // Marks the last link's lower end and moves with that link. It needs `last`, so the chain must
  // have at least one link.
  auto* chainJoint = engine::GameObject::Create("ChainJoint", last->transform());
  chainJoint->transform()->SetLocalPosition({0, -kChainLinkLength * 0.5f, 0});

  // The blade hangs by its hub from the chain's end.
  const float hubY = -kChainLinkLength * static_cast<float>(kChainLinks);
  auto* saw = Hurting(root->transform(), "Saw", unit);
  saw->transform()->SetLocalPosition({0, hubY, 0});
  auto* sawRb = saw->AddComponent<engine::Rigidbody2D>();
  sawRb->SetMass(2.5f);
  sawRb->SetDrag(0.02f);
  // The spikes' Trap gets no body, as that trap has none; this one moves.
  saw->GetComponent<brawlix::Trap>()->rbody = sawRb;
  // The collider lies between the teeth's tips, 0.06 further out, and their roots, 0.1 further in.
  saw->AddComponent<engine::CircleCollider2D>()->SetRadius(kSawRadius);
  auto* sawHinge = saw->AddComponent<engine::HingeJoint2D>();
  sawHinge->SetConnectedBody(above);
  sawHinge->SetAnchor({0, 0});
  // The picture has its own object so that BladeSpin can turn it without touching the rotation of
  // the physics body.
  auto* blade = engine::GameObject::Create("Blade", saw->transform());
  std::vector<Vec2> teeth;
  const int toothCount = 18;
  for (int i = 0; i < toothCount; ++i) {
    float a = 360.0f * static_cast<float>(i) / toothCount;
    // Each tooth adds a tip and a root. At 20 degrees a tooth, the first tip is at 0, its root at
    // 14 and the next tip at 20, which gives the teeth their slant.
    teeth.push_back(Vec2{kSawRadius + 0.06f, 0}.Rotated(a));
    teeth.push_back(Vec2{kSawRadius - 0.1f, 0}.Rotated(a + 360.0f / toothCount * 0.7f));
  }
  Draw(blade->transform(), Shape::Polygon(teeth), kSteel, kTrapOrder + 1);
  Draw(blade->transform(), Shape::Polyline(teeth, 0.035f, true), kOutline, kTrapOrder + 1);
  Draw(blade->transform(), Shape::Circle(kSawRadius * 0.62f), Color::Hex(0x9aa1ab), kTrapOrder + 1);
  for (int i = 0; i < 3; ++i)
    Draw(blade->transform(), Shape::Circle(0.07f).WithOffset(Vec2{kSawRadius * 0.36f, 0}.Rotated(120.0f * i)),
         kDarkSteel, kTrapOrder + 1);
  Draw(blade->transform(), Shape::Circle(0.13f), kOutline, kTrapOrder + 1);
  Draw(blade->transform(), Shape::Circle(0.085f), Color::Hex(0xe0483e), kTrapOrder + 1);
  blade->AddComponent<BladeSpin>();
  auto* keeper = saw->AddComponent<SwingKeeper>();
  keeper->blade = sawRb;
  keeper->anchor = anchor->transform();
  // hubY is negative, so its opposite is the chain's full length; the guard's radius below uses
  // the same value.
  keeper->length = -hubY;

  // The guard's area reaches a little beyond the blade's widest swing.
  auto* guard = engine::GameObject::Create("Guard", root->transform());
  guard->SetLayer(layer::kTrapGuard);
  auto* area = guard->AddComponent<engine::CircleCollider2D>();
  area->SetRadius(-hubY + kSawRadius + 0.9f);
  // As a trigger the area reports overlaps without pushing anything away.
  area->SetIsTrigger(true);
  auto* protector = guard->AddComponent<brawlix::SawProtector>();
  protector->chain = last->transform();
  protector->saw = saw->transform();
  protector->chainJoint = chainJoint->transform();
  return root;
}

void RegisterTrapTemplates() {
  // Both templates are registered together, so finding the first one means there is nothing left
  // to do and repeated calls are harmless.
  if (engine::Templates::Find(kThornTemplate)) return;
  engine::Templates::Register(kThornTemplate, [](engine::Transform* p) { return BuildThorn(p); });
  engine::Templates::Register(kChainSawTemplate, [](engine::Transform* p) { return BuildChainSaw(p); });
}

brawlix::TrapManager* BuildTrapManager(engine::Transform* parent) {
  RegisterTrapTemplates();
  auto* go = engine::GameObject::Create("Trap Manager", parent);
  auto* manager = go->AddComponent<brawlix::TrapManager>();
  // Find's results are dereferenced unchecked, which relies on the registration above.
  manager->trapList = {*engine::Templates::Find(kThornTemplate), *engine::Templates::Find(kChainSawTemplate)};
  return manager;
}

}  // namespace content
