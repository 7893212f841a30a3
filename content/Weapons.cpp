/*
 * Builds the weapons as templates, each with its pictures, colliders and handling set out in code,
 * and puts them into fighters' hands. Builders start from one shared root filled from the tuning,
 * draw on it part by part, then add collision shapes by hand; a table ties a type number to each
 * builder and registers it under a name made from that number. Arming a fighter looks a weapon up
 * by number, from the weapon manager's list where one exists and from the template otherwise, so
 * templates must be registered first; the functions that need them do so themselves. The rest
 * draws the shield and heal effects procedurally and lays out the "weapons-demo" scene, where the
 * manager has to stand before the fighters are armed.
 */
#include "content/Weapons.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Arena.h"
#include "content/Effects.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "content/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/DrawList.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "fighters/Block.h"
#include "fighters/BodyPart.h"
#include "fighters/BonusDamage.h"
#include "fighters/Lifesteal.h"
#include "fighters/Nunchakuing.h"
#include "fighters/Player.h"
#include "fighters/Puppeteer.h"
#include "fighters/Stun.h"
#include "fighters/Throwing.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "fighters/WeaponType.h"
#include "fighters/Wristing.h"
#include "foundation/EventDispatcher.h"
#include "match/SlowmotionDetector.h"

namespace content {
namespace {

using brawlix::Hand;
using brawlix::Weapon;
using brawlix::WeaponMaterial;
using brawlix::WeaponType;
using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Transform;
using engine::Vec2;

// These two numbers have no WeaponType value, so code that takes a type number must test for them
// before casting to the enum, as WeaponTemplateName does.
constexpr int kShurikenType = 12;
constexpr int kNunchakuType = 13;
static_assert(kNunchakuType == kLastWeaponNumber, "--weapons checks against the last type");

// Palette: flat fills with a dark ink rim, like the fighters.
constexpr Color kInk = Color::Hex(0x14161c);
constexpr Color kSteel = Color::Hex(0xd3d9e2);
constexpr Color kSteelShade = Color::Hex(0x9aa3b2);
constexpr Color kSteelDark = Color::Hex(0x646c7a);
constexpr Color kEdge = Color::Hex(0xf7f9fc);
constexpr Color kGold = Color::Hex(0xe3b23c);
constexpr Color kGoldDark = Color::Hex(0xa8781d);
constexpr Color kLeather = Color::Hex(0x5a3825);
constexpr Color kLeatherDark = Color::Hex(0x36200f);
constexpr Color kWood = Color::Hex(0xc9935a);
constexpr Color kWoodDark = Color::Hex(0x8a5a2e);
constexpr Color kWoodLight = Color::Hex(0xe3b888);
constexpr Color kBlack = Color::Hex(0x2b2b31);
constexpr Color kRed = Color::Hex(0xd62839);
constexpr Color kRedDark = Color::Hex(0xa51d2b);
constexpr Color kWhite = Color::Hex(0xf2f2f2);
// The rim's width on each side: a circle of radius 0.045 gets an ink circle of radius 0.073 behind
// it.
constexpr float kRim = 0.028f;

// The shared ability assets.
std::shared_ptr<brawlix::Ability> BlockAbility() {
  // One Block for the whole program, made on the first call. Anything stored in it would be shared
  // by every weapon that blocks.
  static auto a = std::make_shared<brawlix::Block>();
  return a;
}
std::shared_ptr<brawlix::Ability> Bonus(float scale) { return std::make_shared<brawlix::BonusDamage>(scale); }
std::shared_ptr<brawlix::Ability> Steal(float scale) { return std::make_shared<brawlix::Lifesteal>(scale); }
std::shared_ptr<brawlix::Ability> StunFor(float seconds) { return std::make_shared<brawlix::Stun>(seconds); }

// The ink outline of a shape: a slightly larger copy behind it.
Shape RimOf(const Shape& s, float w) {
  // Box and capsule sizes are full widths, so they grow by 2w, while radii grow by w. The knife's
  // guard, 0.22 by 0.055 with corners of 0.025, gets a rim 0.276 by 0.111 with corners of 0.053 at
  // w = 0.028.
  switch (s.kind) {
    case Shape::Kind::Circle:
      return Shape::Circle(s.radius + w).WithOffset(s.offset);
    case Shape::Kind::Capsule:
      return Shape::Capsule({s.size.x + 2 * w, s.size.y + 2 * w}, s.direction).WithOffset(s.offset);
    case Shape::Kind::RoundedBox:
      return Shape::RoundedBox({s.size.x + 2 * w, s.size.y + 2 * w}, s.radius + w).WithOffset(s.offset);
    case Shape::Kind::Polygon:
      // A polygon is not scaled, which would give an uneven rim. Its edge is traced as a closed
      // line of width 2w instead: the outer half shows as the rim and the inner half is hidden by
      // the fill drawn over it.
      return Shape::Polyline(s.points, 2 * w, true).WithOffset(s.offset);
    case Shape::Kind::Polyline: {
      // Copying the shape keeps its points, offset and open or closed state; only the width
      // changes.
      Shape r = s;
      r.width += 2 * w;
      return r;
    }
  }
  return s;
}

// Builds one weapon's pictures in its own frame (+y points away from the fist), each part on top
// of the ones before it.
class Painter {
 public:
  explicit Painter(GameObject* root) : root_(root) {}

  // A flat part with an ink rim.
  GameObject* Part(const char* name, const Shape& shape, Color fill, Vec2 at = {}, float turn = 0,
                   GameObject* parent = nullptr) {
    // Rim and fill are two renderers on one object, so they move and turn together. The rim must
    // take its sorting number first, or it would cover the fill.
    GameObject* go = Place(name, at, turn, parent);
    auto* rim = go->AddComponent<engine::SpriteRenderer>(RimOf(shape, kRim));
    rim->color = kInk;
    rim->SetSortingOrder(order_++);
    auto* sr = go->AddComponent<engine::SpriteRenderer>(shape);
    sr->color = fill;
    sr->SetSortingOrder(order_++);
    return go;
  }
  // A detail drawn over what is there (highlights, wraps, gems' shine), no rim.
  GameObject* Detail(const char* name, const Shape& shape, Color fill, Vec2 at = {}, float turn = 0,
                     GameObject* parent = nullptr) {
    GameObject* go = Place(name, at, turn, parent);
    auto* sr = go->AddComponent<engine::SpriteRenderer>(shape);
    sr->color = fill;
    sr->SetSortingOrder(order_++);
    return go;
  }

 private:
  // Position and turn are in the frame of the parent, or of the weapon's root when none is given.
  // A part that has to move with another part must name it as its parent.
  GameObject* Place(const char* name, Vec2 at, float turn, GameObject* parent) {
    GameObject* go = GameObject::Create(name, (parent ? parent : root_)->transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    go->transform()->SetLocalEulerAngles({0, 0, turn});
    return go;
  }
  GameObject* root_;
  // The next free sorting number. Part takes two and Detail one, so the order of the calls in a
  // builder is the drawing order: the knife's blade gets 0 and 1, its edge 2, its guard 3 and 4.
  // Swapping two calls changes what covers what.
  int order_ = 0;
};

// The root every weapon template shares: hidden until a hand takes it, tagged as the player's
// blows (an enemy's hand retags it), with its slow-motion zone.
// The ability a weapon's tuning names, made anew for each weapon (blocks share one).
std::shared_ptr<brawlix::Ability> AbilityOf(const WeaponTuning& t) {
  // What abilityValue means depends on the ability: a scale for BonusDamage and Lifesteal, seconds
  // for Stun. Block and None ignore it.
  switch (t.ability) {
    case WeaponTuning::Ability::Block:
      return BlockAbility();
    case WeaponTuning::Ability::BonusDamage:
      return Bonus(t.abilityValue);
    case WeaponTuning::Ability::Lifesteal:
      return Steal(t.abilityValue);
    case WeaponTuning::Ability::Stun:
      return StunFor(t.abilityValue);
    case WeaponTuning::Ability::None:
      break;
  }
  // A weapon without an ability carries a null pointer here, so code that uses the ability has to
  // test it.
  return nullptr;
}

Weapon* NewWeapon(Transform* parent, const char* name) {
  // The name is the key into the weapons' tuning and has to match an entry there exactly. The
  // object's own name is made from it too.
  const WeaponTuning& d = GetTuning().weapons.at(name);
  GameObject* go = GameObject::Create(std::string("Weapon ") + name, parent);
  // Switched off before any component is added, and the builders leave it off. Whoever puts the
  // weapon in a hand must see that it is switched on.
  go->SetActive(false);
  go->SetTag("PlayerDealer");
  go->transform()->SetLocalPosition({d.holdAt.x, d.holdAt.y, 0});
  go->transform()->SetLocalEulerAngles({0, 0, d.holdTurn});
  auto* w = go->AddComponent<Weapon>();
  w->material = d.material;
  w->level = d.level;
  w->damageScale = d.damageScale;
  w->needFlip = d.needFlip;
  w->ability = AbilityOf(d);
  w->abilityChance = d.abilityChance;
  // The zone is a child with a trigger collider of its own, so its radius and centre can be tuned
  // apart from the shapes that strike. It starts switched off in addition to the weapon, so
  // switching the weapon on does not wake it.
  auto* zone = GameObject::Create("Slowmotion Detector", go->transform());
  zone->SetActive(false);
  zone->SetLayer(layer::kDetector);
  // MatchHandLayer stops at this tag. Without it an enemy's weapon would pull the zone onto the
  // hand's layer and off the detector layer set above.
  zone->SetTag("EnemyLayerIgnore");
  zone->transform()->SetLocalPosition({d.zoneCentre.x, d.zoneCentre.y, 0});
  auto* trigger = zone->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(d.zoneRadius);
  trigger->SetIsTrigger(true);
  auto* detector = zone->AddComponent<brawlix::SlowmotionDetector>();
  // A weapon slot, so it never takes a limb's place; the hand that holds it names the side.
  detector->partIndex = 10;
  w->slowmotionDetector = detector;
  return w;
}

// The size is the full width and height, and the offset is in the same frame as the pictures. The
// collider helpers add to what the object already has, so one weapon can be covered by several
// shapes.
void Capsule(GameObject* go, Vec2 size, Vec2 offset,
             engine::CapsuleDirection2D dir = engine::CapsuleDirection2D::Vertical) {
  auto* c = go->AddComponent<engine::CapsuleCollider2D>();
  c->SetSize(size);
  c->SetDirection(dir);
  c->SetOffset(offset);
}
void Box(GameObject* go, Vec2 size, Vec2 offset) {
  auto* c = go->AddComponent<engine::BoxCollider2D>();
  c->SetSize(size);
  c->SetOffset(offset);
}
void Circle(GameObject* go, float r, Vec2 offset) {
  auto* c = go->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(r);
  c->SetOffset(offset);
}
void Polygon(GameObject* go, std::vector<Vec2> pts) {
  go->AddComponent<engine::PolygonCollider2D>()->SetPoints(std::move(pts));
}

// Gives n points evenly spaced by angle, starting on the +x side: n = 6 puts them at 0, 60, 120
// degrees and so on. The first point is not repeated at the end, so a caller that wants a closed
// line has to ask for it. With n = 0 the list is empty.
std::vector<Vec2> Ring(Vec2 c, float r, int n) {
  std::vector<Vec2> pts;
  for (int k = 0; k < n; ++k)
    pts.push_back(c + Vec2{r, 0}.Rotated(360.0f * static_cast<float>(k) / static_cast<float>(n)));
  return pts;
}

// A weapon's own +y points out of the fist along the forearm at this turn (each weapon's place in
// the hand is its tuning: Tuning/Weapons.json).
constexpr float kOut = 180;

// --- the eleven weapon types -------------------------------------------------------------------

GameObject* BuildKnife(Transform* parent) {
  // The builders share one pattern: root, pictures from back to front, then colliders. Nothing
  // ties the colliders to the pictures, so a change to a blade's shape needs the same change in
  // the collider's numbers.
  Weapon* w = NewWeapon(parent, "Knife");
  GameObject* go = w->gameObject();
  Painter p(go);
  p.Part("Blade",
         Shape::Polygon({{-0.055f, 0.15f},
                         {0.055f, 0.15f},
                         {0.06f, 0.4f},
                         {0.045f, 0.51f},
                         {0.015f, 0.65f},
                         {-0.025f, 0.56f},
                         {-0.055f, 0.47f}}),
         kSteel);
  p.Detail("Edge", Shape::Polyline({{0.036f, 0.17f}, {0.04f, 0.4f}, {0.027f, 0.5f}, {0.01f, 0.6f}}, 0.022f), kEdge);
  p.Part("Guard", Shape::RoundedBox({0.22f, 0.055f}, 0.025f), kSteelDark, {0, 0.125f});
  p.Part("Handle", Shape::RoundedBox({0.12f, 0.25f}, 0.045f), kBlack, {0, -0.02f});
  p.Detail("Rivet", Shape::Circle(0.018f), kSteelShade, {0, 0.04f});
  p.Detail("Rivet", Shape::Circle(0.018f), kSteelShade, {0, -0.07f});
  p.Part("Pommel", Shape::Circle(0.045f), kSteelDark, {0, -0.16f});
  // Centre 0.38 and length 0.52 cover y from 0.12 to 0.64, which is the blade from its base at
  // 0.15 almost to the point at 0.65. The handle and pommel have no collider, so they do not
  // strike.
  Capsule(go, {0.12f, 0.52f}, {0, 0.38f});
  return go;
}

GameObject* BuildGlove(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Glove");
  // The glove is worn around the fist, so its picture has to lie over the hand instead of behind
  // it.
  w->drawOverHand = true;
  GameObject* go = w->gameObject();
  Painter p(go);
  p.Part("Cuff", Shape::RoundedBox({0.3f, 0.17f}, 0.06f), kWhite, {0, 0.02f});
  p.Detail("Cuff Band", Shape::RoundedBox({0.3f, 0.045f}, 0.02f), kRedDark, {0, 0.06f});
  // Drawn before the mitt, which then hides the thumb's root and makes the two look joined.
  p.Part("Thumb", Shape::Capsule({0.13f, 0.27f}), kRedDark, {0.17f, 0.2f}, -22);
  p.Part("Mitt", Shape::RoundedBox({0.4f, 0.42f}, 0.19f), kRed, {0, 0.3f});
  p.Detail("Shine", Shape::Capsule({0.07f, 0.2f}), Color::Hex(0xf37b7b), {-0.1f, 0.34f}, 8);
  p.Detail("Seam", Shape::Polyline({{0.02f, 0.13f}, {0.07f, 0.3f}, {0.05f, 0.46f}}, 0.022f), kRedDark);
  // Reaches from y 0.08 to 0.52, the height of the mitt (0.09 to 0.51). The cuff below stays
  // mostly outside it.
  Circle(go, 0.22f, {0, 0.3f});
  auto* wrist = go->AddComponent<brawlix::Wristing>();
  // The same turn that points +y out along the forearm. If the glove were drawn in another
  // direction, this value would have to turn with it.
  wrist->balancedPoint = kOut;
  wrist->smoothScale = 0.12f;
  return go;
}

GameObject* BuildBaseballBat(Transform* parent) {
  Weapon* w = NewWeapon(parent, "BaseballBat");
  GameObject* go = w->gameObject();
  Painter p(go);
  // Thin handle swelling into the barrel, a round end.
  std::vector<Vec2> bat = {{-0.038f, -0.17f}, {0.038f, -0.17f}, {0.042f, 0.18f}, {0.085f, 0.55f}, {0.1f, 0.8f}};
  // Rounds the end with a half circle of radius 0.1 about (0, 0.8) in steps of 22.5 degrees; k = 4
  // gives the top at (0, 0.9). Steps 0 and 8 are left out because (0.1, 0.8) and (-0.1, 0.8) are
  // in the lists before and after, and the outline would otherwise hold them twice.
  for (int k = 1; k < 8; ++k) bat.push_back(Vec2{0, 0.8f} + Vec2{0.1f, 0}.Rotated(180.0f * static_cast<float>(k) / 8));
  // The left side, mirrored from the right and listed from top to bottom so that the outline keeps
  // going round in one direction.
  bat.insert(bat.end(), {{-0.1f, 0.8f}, {-0.085f, 0.55f}, {-0.042f, 0.18f}});
  p.Part("Bat", Shape::Polygon(bat), kWood);
  p.Detail("Grain", Shape::Polyline({{-0.03f, 0.3f}, {-0.055f, 0.55f}, {-0.06f, 0.8f}}, 0.02f), kWoodLight);
  p.Detail("Grain", Shape::Polyline({{0.03f, 0.45f}, {0.05f, 0.7f}}, 0.014f), kWoodDark);
  p.Part("Tape", Shape::RoundedBox({0.09f, 0.28f}, 0.025f), kBlack, {0, -0.02f});
  p.Detail("Tape Line", Shape::Polyline({{-0.04f, -0.08f}, {0.04f, -0.04f}}, 0.012f), kSteelShade);
  p.Detail("Tape Line", Shape::Polyline({{-0.04f, 0.02f}, {0.04f, 0.06f}}, 0.012f), kSteelShade);
  p.Part("Knob", Shape::RoundedBox({0.14f, 0.05f}, 0.025f), kWoodDark, {0, -0.19f});
  // Covers y from 0.11 to 0.89: the swelling part and the barrel, without the taped grip.
  Capsule(go, {0.18f, 0.78f}, {0, 0.5f});
  return go;
}

GameObject* BuildSword(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Sword");
  GameObject* go = w->gameObject();
  Painter p(go);
  p.Part("Blade", Shape::Polygon({{-0.07f, 0.21f}, {0.07f, 0.21f}, {0.07f, 1.1f}, {0, 1.28f}, {-0.07f, 1.1f}}), kSteel);
  p.Detail("Fuller", Shape::Polyline({{0, 0.27f}, {0, 1.02f}}, 0.032f), kSteelShade);
  p.Detail("Edge", Shape::Polyline({{0.048f, 0.24f}, {0.048f, 1.09f}, {0.008f, 1.22f}}, 0.02f), kEdge);
  p.Part("Guard", Shape::RoundedBox({0.46f, 0.075f}, 0.035f), kGold, {0, 0.18f});
  p.Part("Guard End", Shape::Circle(0.045f), kGold, {-0.23f, 0.18f});
  p.Part("Guard End", Shape::Circle(0.045f), kGold, {0.23f, 0.18f});
  p.Part("Grip", Shape::RoundedBox({0.1f, 0.3f}, 0.03f), kLeather, {0, 0});
  // Each wrap is a slanted line that rises 0.05 across the grip: for y = -0.09 it runs from -0.115
  // on the left to -0.065 on the right.
  for (float y : {-0.09f, -0.01f, 0.07f})
    p.Detail("Wrap", Shape::Polyline({{-0.045f, y - 0.025f}, {0.045f, y + 0.025f}}, 0.018f), kLeatherDark);
  p.Part("Pommel", Shape::Circle(0.07f), kGold, {0, -0.2f});
  // Runs from y 0.17 to 1.29, just past both ends of the blade (0.21 to 1.28). The guard's arms
  // stick out to the sides of it and do not strike.
  Capsule(go, {0.15f, 1.12f}, {0, 0.73f});
  return go;
}

GameObject* BuildStoneGauntlet(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Gauntlet");
  w->drawOverHand = true;
  GameObject* go = w->gameObject();
  Painter p(go);
  // Old grey stone, cut in blocks and cracked with use; a carved band over the knuckles.
  const Color stone = Color::Hex(0x8e9197), stoneDark = Color::Hex(0x62666d), stoneLight = Color::Hex(0xb7babf),
              crack = Color::Hex(0x3e4147);
  p.Part("Cuff", Shape::RoundedBox({0.34f, 0.2f}, 0.03f), stoneDark, {0, 0.02f});
  p.Detail("Cuff Groove", Shape::Polyline({{-0.15f, 0.06f}, {0.15f, 0.06f}}, 0.02f), crack);
  p.Part("Thumb", Shape::RoundedBox({0.11f, 0.24f}, 0.03f), stone, {0.19f, 0.24f}, -35);
  // The fingers start at y 0.39 and the back, drawn next, ends at 0.44, so it covers their lower
  // ends. The knuckle band then hides the seam.
  for (float x : {-0.12f, -0.04f, 0.04f, 0.12f})
    p.Part("Finger", Shape::RoundedBox({0.08f, 0.22f}, 0.025f), stone, {x, 0.5f});
  p.Part("Back", Shape::RoundedBox({0.36f, 0.3f}, 0.04f), stone, {0, 0.29f});
  p.Detail("Facet", Shape::Polygon({{-0.15f, 0.42f}, {-0.02f, 0.42f}, {-0.07f, 0.3f}, {-0.15f, 0.26f}}), stoneLight);
  p.Part("Knuckle Band", Shape::RoundedBox({0.38f, 0.07f}, 0.02f), stoneDark, {0, 0.41f});
  // The same x values as the fingers above, so that a notch sits over each finger; the two lists
  // have to change together.
  for (float x : {-0.12f, -0.04f, 0.04f, 0.12f})
    p.Detail("Notch", Shape::Polygon({{x - 0.025f, 0.39f}, {x + 0.025f, 0.39f}, {x, 0.43f}}), crack);
  p.Detail("Crack", Shape::Polyline({{0.1f, 0.17f}, {0.05f, 0.26f}, {0.09f, 0.32f}, {0.03f, 0.38f}}, 0.018f), crack);
  p.Detail("Crack", Shape::Polyline({{-0.17f, 0.2f}, {-0.08f, 0.23f}}, 0.014f), crack);
  // Ends at y 0.55 while the fingers reach 0.61, so the fingertips stand out a little from the
  // striking shape.
  Circle(go, 0.23f, {0, 0.32f});
  auto* wrist = go->AddComponent<brawlix::Wristing>();
  wrist->balancedPoint = kOut;
  wrist->smoothScale = 0.15f;
  return go;
}

GameObject* BuildHammer(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Hammer");
  GameObject* go = w->gameObject();
  Painter p(go);
  p.Part("Handle", Shape::RoundedBox({0.085f, 1.02f}, 0.035f), kWoodDark, {0, 0.31f});
  p.Detail("Grain", Shape::Polyline({{-0.015f, 0.25f}, {-0.015f, 0.7f}}, 0.014f), kWood);
  p.Part("Grip", Shape::RoundedBox({0.105f, 0.26f}, 0.035f), kLeather, {0, -0.02f});
  p.Part("Head", Shape::RoundedBox({0.58f, 0.3f}, 0.05f), kSteelDark, {0, 0.88f});
  p.Part("Face", Shape::RoundedBox({0.09f, 0.34f}, 0.03f), kSteelShade, {-0.29f, 0.88f});
  p.Part("Face", Shape::RoundedBox({0.09f, 0.34f}, 0.03f), kSteelShade, {0.29f, 0.88f});
  p.Part("Band", Shape::RoundedBox({0.14f, 0.33f}, 0.02f), Color::Hex(0x4a505c), {0, 0.88f});
  p.Detail("Shine", Shape::Polyline({{-0.22f, 0.98f}, {-0.08f, 0.98f}}, 0.025f), kSteel);
  // The handle's capsule ends at y 0.8 and the head's box starts at 0.72. The overlap leaves no
  // gap between them for a thin limb to slip into.
  Capsule(go, {0.09f, 1.0f}, {0, 0.3f});
  Box(go, {0.62f, 0.32f}, {0, 0.88f});
  return go;
}

GameObject* BuildShield(Transform* parent) {
  // Strapped to the forearm: it covers the arm from the fist to near the elbow.
  Weapon* w = NewWeapon(parent, "Shield");
  // The shield hangs in front of the arm, so it is drawn over the hand like the glove.
  w->drawOverHand = true;
  GameObject* go = w->gameObject();
  Painter p(go);
  std::vector<Vec2> outline = {{-0.37f, 0.46f}, {0, 0.5f},   {0.37f, 0.46f},   {0.37f, 0.06f},   {0.31f, -0.18f},
                               {0.19f, -0.37f}, {0, -0.54f}, {-0.19f, -0.37f}, {-0.31f, -0.18f}, {-0.37f, 0.06f}};
  std::vector<Vec2> field;
  // Shrinks the outline toward the origin to leave an even-looking border: (0.37, 0.46) becomes
  // about (0.303, 0.386). The two factors differ because the shield is taller than it is wide.
  for (Vec2 v : outline) field.push_back(Vec2{v.x * 0.82f, v.y * 0.84f});
  p.Part("Rim", Shape::Polygon(outline), kSteelShade);
  p.Part("Field", Shape::Polygon(field), Color::Hex(0x2356a8));
  // The right half of the field in a darker blue. Its points are typed in, rounded from the scaled
  // field, so they do not follow when the outline or the factors change.
  p.Detail("Field Shade",
           Shape::Polygon({{0, 0.42f}, {0.3f, 0.38f}, {0.3f, 0.05f}, {0.25f, -0.15f}, {0.15f, -0.31f}, {0, -0.45f}}),
           Color::Hex(0x1c4790));
  p.Part("Cross", Shape::RoundedBox({0.1f, 0.76f}, 0.02f), kGold, {0, -0.01f});
  p.Part("Cross", Shape::RoundedBox({0.52f, 0.1f}, 0.02f), kGold, {0, 0.16f});
  p.Part("Boss", Shape::Circle(0.075f), kSteel, {0, 0.16f});
  for (Vec2 r : {Vec2{-0.3f, 0.4f}, Vec2{0.3f, 0.4f}, Vec2{-0.3f, 0.0f}, Vec2{0.3f, 0.0f}, Vec2{0, -0.46f}})
    p.Detail("Rivet", Shape::Circle(0.02f), kSteelDark, r);
  // Seven of the outline's ten points. Leaving out the top's middle and the two at y -0.18 makes
  // the shape slightly smaller than the picture: at that height its side runs near x 0.27 instead
  // of 0.31.
  Polygon(go, {{-0.37f, 0.46f},
               {0.37f, 0.46f},
               {0.37f, 0.06f},
               {0.19f, -0.37f},
               {0, -0.54f},
               {-0.19f, -0.37f},
               {-0.37f, 0.06f}});
  return go;
}

GameObject* BuildStick(Transform* parent) {
  // A staff held at its middle, across the fist.
  Weapon* w = NewWeapon(parent, "Stick");
  GameObject* go = w->gameObject();
  Painter p(go);
  // Lies along x, unlike the other weapons, since it is gripped at its middle. The long axis of
  // its collider has to follow.
  p.Part("Staff", Shape::RoundedBox({1.9f, 0.09f}, 0.045f), Color::Hex(0x9a6234));
  p.Detail("Grain", Shape::Polyline({{-0.8f, 0.015f}, {0.8f, 0.015f}}, 0.014f), Color::Hex(0xbf8650));
  for (float x : {-0.78f, -0.62f, 0.62f, 0.78f})
    p.Part("Band", Shape::RoundedBox({0.07f, 0.11f}, 0.015f), Color::Hex(0x8f1d24), {x, 0});
  for (float x : {-0.94f, 0.94f}) p.Part("Cap", Shape::RoundedBox({0.05f, 0.1f}, 0.02f), kSteelDark, {x, 0});
  // The direction must be given here because the helper assumes an upright capsule. The length of
  // 1.94 takes in the caps, whose outer ends are at 0.965 on both sides.
  Capsule(go, {1.94f, 0.1f}, {0, 0}, engine::CapsuleDirection2D::Horizontal);
  return go;
}

GameObject* BuildSpear(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Spear");
  GameObject* go = w->gameObject();
  Painter p(go);
  p.Part("Shaft", Shape::RoundedBox({0.07f, 2.15f}, 0.035f), Color::Hex(0xa87444), {0, 0.43f});
  p.Detail("Grain", Shape::Polyline({{-0.012f, -0.5f}, {-0.012f, 1.3f}}, 0.012f), kWoodLight);
  p.Part("Butt", Shape::RoundedBox({0.09f, 0.08f}, 0.025f), kSteelDark, {0, -0.66f});
  // Each strand's tip is at 1.6 times the x of its top, so the outer ones flare (0.04 to 0.064)
  // while the middle one hangs straight. They are drawn before the socket so that it covers their
  // upper ends.
  for (float x : {-0.04f, 0.0f, 0.04f})
    p.Detail("Tassel", Shape::Polygon({{x - 0.025f, 1.4f}, {x + 0.025f, 1.4f}, {x * 1.6f, 1.12f}}),
             Color::Hex(0xc1121f));
  p.Part("Socket", Shape::RoundedBox({0.1f, 0.13f}, 0.03f), kSteelDark, {0, 1.44f});
  p.Part("Head",
         Shape::Polygon({{0, 1.98f},
                         {0.09f, 1.73f},
                         {0.065f, 1.57f},
                         {0.03f, 1.49f},
                         {-0.03f, 1.49f},
                         {-0.065f, 1.57f},
                         {-0.09f, 1.73f}}),
         kSteel);
  p.Detail("Rib", Shape::Polyline({{0, 1.52f}, {0, 1.9f}}, 0.02f), kSteelShade);
  Capsule(go, {0.08f, 2.2f}, {0, 0.42f});
  // The head gets its own shape because the shaft's capsule is too narrow for it. The two points
  // at y 1.49, where the head narrows into the socket, are left out.
  Polygon(go, {{0, 1.98f}, {0.09f, 1.73f}, {0.065f, 1.57f}, {-0.065f, 1.57f}, {-0.09f, 1.73f}});
  return go;
}

GameObject* BuildKatana(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Katana");
  GameObject* go = w->gameObject();
  Painter p(go);
  // A gentle curve back, the edge in front, the point cut up to the spine.
  constexpr int kSteps = 10;
  // The blade's middle line, with t from 0 at the hilt to 1 at the far end. The sideways shift
  // grows with the square of t, so the blade leaves the hilt straight and bends more toward the
  // point: (0, 0.27), about (-0.03, 0.85) halfway, then (-0.11, 1.42).
  auto centre = [](float t) { return Vec2{-0.11f * t * t, 0.27f + 1.15f * t}; };
  auto width = [](float t) { return 0.075f - 0.012f * t; };
  std::vector<Vec2> blade, hamon, collider;
  for (int k = 0; k <= kSteps; ++k) {
    // The edge side stops at 0.94 of the length while the spine runs to 1. The difference in
    // height is what makes the slanted point.
    float t = static_cast<float>(k) / kSteps * 0.94f;
    Vec2 c = centre(t);
    blade.push_back(c + Vec2{width(t) * 0.5f, 0});
    // The bright line follows the edge 0.02 inside it, built from the same steps so that it bends
    // with the blade.
    hamon.push_back(c + Vec2{width(t) * 0.5f - 0.02f, 0});
  }
  Vec2 end = centre(1);
  // The very tip, a little beyond the spine's end and behind it. It joins the edge points before
  // it to the spine points after it.
  blade.push_back(end + Vec2{-width(1) * 0.5f - 0.01f, 0.05f});
  for (int k = kSteps; k >= 0; --k) {
    float t = static_cast<float>(k) / kSteps;
    blade.push_back(centre(t) - Vec2{width(t) * 0.5f, 0});
  }
  // Relies on the edge having gone into the blade first, so that indices 0 to kSteps are edge
  // points. Taking every second one gives six; the loop further down adds six from the spine. An
  // even kSteps is needed for both loops to reach the ends of their sides.
  for (int k = 0; k <= kSteps; k += 2) collider.push_back(blade[static_cast<size_t>(k)]);
  p.Part("Blade", Shape::Polygon(blade), kSteel);
  p.Detail("Hamon", Shape::Polyline(hamon, 0.02f), kEdge);
  p.Part("Habaki", Shape::RoundedBox({0.09f, 0.05f}, 0.01f), kGold, {0, 0.245f});
  p.Part("Tsuba", Shape::RoundedBox({0.22f, 0.045f}, 0.02f), kBlack, {0, 0.2f});
  p.Part("Tsuka", Shape::RoundedBox({0.095f, 0.42f}, 0.03f), Color::Hex(0x1f2a44), {0, -0.02f});
  // Five diamonds 0.06 high and 0.08 apart, with centres from y -0.18 to 0.14, which leaves 0.02
  // of the dark grip showing between them.
  for (int k = 0; k < 5; ++k) {
    float y = -0.18f + 0.08f * static_cast<float>(k);
    p.Detail("Ito", Shape::Polygon({{0, y - 0.03f}, {0.032f, y}, {0, y + 0.03f}, {-0.032f, y}}), Color::Hex(0xe8e1cf));
  }
  p.Part("Kashira", Shape::RoundedBox({0.1f, 0.045f}, 0.015f), kGoldDark, {0, -0.24f});
  // Its outline, less detailed: the first points along the edge, then back down the spine.
  for (int k = kSteps; k >= 0; k -= 2) {
    float t = static_cast<float>(k) / kSteps;
    collider.push_back(centre(t) - Vec2{width(t) * 0.5f, 0});
  }
  Polygon(go, collider);
  return go;
}

GameObject* BuildScepter(Transform* parent) {
  Weapon* w = NewWeapon(parent, "Scepter");
  GameObject* go = w->gameObject();
  Painter p(go);
  p.Part("Shaft", Shape::RoundedBox({0.075f, 1.0f}, 0.035f), kGold, {0, 0.3f});
  p.Detail("Shine", Shape::Polyline({{-0.015f, -0.1f}, {-0.015f, 0.7f}}, 0.014f), Color::Hex(0xf6d57a));
  for (float y : {-0.14f, 0.16f, 0.46f, 0.72f})
    p.Part("Ring", Shape::RoundedBox({0.115f, 0.04f}, 0.015f), kGoldDark, {0, y});
  p.Part("Foot", Shape::Circle(0.06f), kGoldDark, {0, -0.22f});
  p.Part("Cup", Shape::Polygon({{-0.14f, 0.93f}, {-0.06f, 0.8f}, {0.06f, 0.8f}, {0.14f, 0.93f}}), kGold);
  p.Part("Orb", Shape::Circle(0.14f), Color::Hex(0xc0143c), {0, 1.0f});
  // Details have no rim, so they must stay inside the orb: this one reaches about 0.132 from the
  // orb's centre, and the orb's radius is 0.14.
  p.Detail("Orb Shade", Shape::Circle(0.09f), Color::Hex(0x8e0e2c), {0.03f, 0.97f});
  p.Detail("Orb Shine", Shape::Circle(0.04f), Color::Hex(0xff9aae), {-0.05f, 1.05f});
  // The claws come after the orb so that they seem to hold it from the front.
  p.Part("Claw", Shape::Polyline({{-0.13f, 0.92f}, {-0.165f, 1.02f}, {-0.09f, 1.12f}}, 0.035f), kGold);
  p.Part("Claw", Shape::Polyline({{0.13f, 0.92f}, {0.165f, 1.02f}, {0.09f, 1.12f}}, 0.035f), kGold);
  p.Part("Finial", Shape::Polygon({{0, 1.27f}, {0.05f, 1.19f}, {0, 1.13f}, {-0.05f, 1.19f}}), kGold);
  Capsule(go, {0.08f, 1.0f}, {0, 0.3f});
  Circle(go, 0.16f, {0, 1.0f});
  return go;
}

// --- the two special handlings without a type of their own ---------------------------------------

GameObject* BuildShuriken(Transform* parent) {
  // Thrown back and forth from the hand: the weapon's origin is the hand's centre (where it comes
  // back to), its picture sits on the fist.
  Weapon* w = NewWeapon(parent, "Shuriken");
  w->drawOverHand = true;
  GameObject* go = w->gameObject();
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  // Out of the simulation while it is held, so the hand carries it. Mass, gravity scale and drag
  // are set now and matter once the body is switched on.
  body->SetSimulated(false);
  body->SetMass(0.2f);
  body->SetGravityScale(0.3f);
  body->SetAngularDrag(0);
  // Its offset from the weapon's origin is the throwing direction; the picture that spins hangs
  // below it, back on the fist.
  auto* aim = GameObject::Create("Aim", go->transform());
  // Moving this point changes the direction of the throw, and the picture's own offset below has
  // to be changed to make up for it.
  aim->transform()->SetLocalPosition({0.9f, -0.36f, 0});
  Painter p(go);
  std::vector<Vec2> star;
  // Even points are tips at 0.36 and odd ones are notches at 0.1, 45 degrees apart, which gives a
  // four-pointed star.
  for (int k = 0; k < 8; ++k) star.push_back(Vec2{0, k % 2 ? 0.1f : 0.36f}.Rotated(45.0f * static_cast<float>(k)));
  // The picture's -0.9 cancels the aim's 0.9, so in the weapon's frame it is at (0, -0.36), the
  // centre of the circle collider. The three places have to agree, or the star would strike beside
  // where it is seen.
  GameObject* picture = p.Part("Picture", Shape::Polygon(star), kSteel, {-0.9f, 0}, 0, aim);
  for (int k = 0; k < 4; ++k) {
    Vec2 tip = Vec2{0, 0.33f}.Rotated(90.0f * static_cast<float>(k));
    Vec2 root = Vec2{0.05f, 0.08f}.Rotated(90.0f * static_cast<float>(k));
    // Hung under the picture, not the root, so that the edges, hub and hole spin with the star.
    // They still take later sorting numbers, because the same painter counts them.
    p.Detail("Edge", Shape::Polyline({root, tip}, 0.02f), kEdge, {}, 0, picture);
  }
  p.Part("Hub", Shape::Circle(0.11f), kSteelDark, {}, 0, picture);
  p.Detail("Hole", Shape::Circle(0.04f), kInk, {}, 0, picture);
  // Sits on the root beside the body, since that is the object that flies. At 0.32 it is smaller
  // than the tips' 0.36, so a tip can graze without a hit.
  Circle(go, 0.32f, {0, -0.36f});
  // Placed on the aim object, whose offset it throws along, and not on the weapon itself.
  auto* throwing = aim->AddComponent<brawlix::Throwing>();
  throwing->cooldown = 3;
  throwing->preparedTime = 1;
  throwing->forceScale = 600;
  return go;
}

GameObject* BuildNunchaku(Transform* parent) {
  // Held across the fist, so the striking end hangs clear of the handle.
  Weapon* w = NewWeapon(parent, "Nunchaku");
  GameObject* go = w->gameObject();
  Painter p(go);
  const Color stick = Color::Hex(0x3d2b1f), band = Color::Hex(0xb08d57);
  // Draws one half of the weapon around the given height, so the handle and the striking end look
  // alike. The handle is centred at 0.15 and runs from -0.15 to 0.45; the end is drawn around its
  // own origin.
  auto paintStick = [&](GameObject* parent, float centre) {
    p.Part("Stick", Shape::RoundedBox({0.11f, 0.6f}, 0.05f), stick, {0, centre}, 0, parent);
    for (float dy : {-0.18f, 0.0f, 0.18f})
      p.Detail("Band", Shape::RoundedBox({0.11f, 0.03f}, 0.01f), band, {0, centre + dy}, 0, parent);
    p.Part("Cap", Shape::RoundedBox({0.12f, 0.055f}, 0.02f), kSteelDark, {0, centre + 0.29f}, 0, parent);
  };
  paintStick(go, 0.15f);
  Capsule(go, {0.11f, 0.6f}, {0, 0.15f});
  auto* handling = go->AddComponent<brawlix::Nunchakuing>();
  // Four links, then the striking end; each hangs from the one before, the first from the hand.
  engine::Rigidbody2D* previous = nullptr;
  // The links are 0.085 apart. The first one's hinge, 0.04 below its centre, is at y 0.46, just
  // above the handle's end at 0.45.
  for (float y : {0.5f, 0.585f, 0.67f, 0.755f}) {
    auto* link = GameObject::Create("Link", go->transform());
    link->transform()->SetLocalPosition({0, y, 0});
    auto* rb = link->AddComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity and hinges do not move the chain while the template is built. The
    // masses and drags take effect when the bodies are made dynamic.
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb->SetMass(0.05f);
    rb->SetDrag(0.8f);
    rb->SetAngularDrag(0.2f);
    auto* ring = link->AddComponent<engine::CircleCollider2D>();
    ring->SetRadius(0.04f);
    // The links only connect: as triggers they do not push against limbs or snag on the handle.
    ring->SetIsTrigger(true);
    p.Part("Ring", Shape::Polyline(Ring({}, 0.036f, 10), 0.022f, true), kSteelShade, {}, 0, link);
    auto* hinge = link->AddComponent<engine::HingeJoint2D>();
    hinge->SetAnchor({0, -0.04f});
    // The first link has no body to hang from yet, as no hand holds the weapon at this point. Its
    // hinge is kept in chainJoint so that it can be connected later.
    if (previous)
      hinge->SetConnectedBody(previous);
    else
      handling->chainJoint = hinge;
    // The order matters: chains goes from the hand outward, four links and then the striking end,
    // which is added last.
    handling->chains.emplace_back(rb);
    previous = rb;
  }
  auto* end = GameObject::Create("Striking End", go->transform());
  end->transform()->SetLocalPosition({0, 1.09f, 0});
  end->SetTag("PlayerDealer");
  auto* endBody = end->AddComponent<engine::Rigidbody2D>();
  endBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
  endBody->SetMass(0.3f);
  endBody->SetDrag(0.3f);
  endBody->SetAngularDrag(0.2f);
  paintStick(end, 0);
  Capsule(end, {0.11f, 0.6f}, {0, 0});
  auto* endHinge = end->AddComponent<engine::HingeJoint2D>();
  // The end's centre is at 1.09, so this anchor is at y 0.79, at the top of the last link (0.755
  // plus 0.04). Moving the end or adding a link means working this out again.
  endHinge->SetAnchor({0, -0.3f});
  endHinge->SetConnectedBody(previous);
  // The striking end is a weapon in its own right, with its own tag, ability and zone, so its
  // blows count apart from the handle's. Only its level is taken from the main weapon; the other
  // values are fixed here and do not follow the tuning.
  auto* sub = end->AddComponent<Weapon>();
  sub->material = WeaponMaterial::Wood;
  sub->level = w->level;
  sub->damageScale = 1.4f;
  sub->ability = StunFor(1.0f);
  sub->abilityChance = 10;
  auto* zone = GameObject::Create("Slowmotion Detector", end->transform());
  zone->SetActive(false);
  zone->SetLayer(layer::kDetector);
  // The same tag as the main weapon's zone, for the same reason: the walk over the enemy weapon's
  // children has to leave it alone.
  zone->SetTag("EnemyLayerIgnore");
  auto* trigger = zone->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(0.6f);
  trigger->SetIsTrigger(true);
  auto* detector = zone->AddComponent<brawlix::SlowmotionDetector>();
  detector->partIndex = 10;
  sub->slowmotionDetector = detector;
  handling->subWeapon = sub;
  handling->chains.emplace_back(endBody);
  return go;
}

using Builder = GameObject* (*)(Transform*);
// Ties a type number to the function that builds it. The number gives the template's name and the
// function picks the tuning entry, so a row must pair the right two.
struct Entry {
  int type;
  Builder build;
};
// The size is written out and has to match the rows: too many do not compile, but too few would
// leave an entry with number 0 and a null builder. A new type also needs its name in
// WeaponTemplateName and a higher last weapon number.
constexpr std::array<Entry, 13> kWeapons = {{
    {1, BuildKnife},
    {2, BuildGlove},
    {3, BuildBaseballBat},
    {4, BuildSword},
    {5, BuildStoneGauntlet},
    {6, BuildHammer},
    {7, BuildShield},
    {8, BuildStick},
    {9, BuildSpear},
    {10, BuildKatana},
    {11, BuildScepter},
    {kShurikenType, BuildShuriken},
    {kNunchakuType, BuildNunchaku},
}};

// --- the fighters' ability effects ------------------------------------------------------------------

using engine::DrawList;

// Fast at first, then slowing: 0.5 gives 0.75. It does not clamp, and past 1 the value falls
// again, so callers keep t within 0 to 1.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// "shield": a bubble that pops around the fighter with a bright rim and a faint honeycomb.
void DrawShield(DrawList& l, float t) {
  float fade = 1 - t;
  // Grows from 75% to full size in the first quarter of the clip and then holds: t = 0.125 gives
  // 0.9375 of 1.85, about 1.73. The min keeps the easing from turning back after that quarter.
  float r = 1.85f * (0.75f + 0.25f * EaseOut(std::min(1.0f, t * 4)));
  l.FillCircle({0, 0}, r, Color(0.45f, 0.85f, 1.0f, 0.22f * fade));
  for (int k = 0; k < 7; ++k) {
    // One cell in the middle and six around it at 60 degree steps. All are measured in r, so the
    // honeycomb grows with the bubble.
    Vec2 c = k == 0 ? Vec2{} : Vec2{0, 0.62f * r}.Rotated(60.0f * static_cast<float>(k));
    auto hex = Ring(c, 0.3f * r, 6);
    // Turns each cell about its own centre so that its corners point at its neighbours. Two
    // corners reach 0.6r of the 0.62r between centres, so the cells almost touch.
    for (auto& v : hex) v = c + (v - c).Rotated(30);
    l.Polyline(hex, 0.035f, Color(0.8f, 0.95f, 1.0f, 0.35f * fade), true);
  }
  l.Polyline(Ring({}, r, 40), 0.12f, Color(0.7f, 0.95f, 1.0f, 0.95f * fade), true);
}

// "HP recover": a green glow, a ring widening, plus signs rising off the body; gone at the end.
void DrawHeal(DrawList& l, float t) {
  float fade = 1 - t;
  Color green(0.3f, 0.95f, 0.45f, 1);
  l.FillCircle({0, 0}, 1.3f, green.WithAlpha(0.18f * fade));
  // The ring widens from 0.6 to 1.7 while it thins and fades. The added 0.01 keeps the line's
  // width above zero at the end.
  l.Polyline(Ring({}, 0.6f + 1.1f * EaseOut(t), 36), 0.08f * fade + 0.01f, green.WithAlpha(0.8f * fade), true);
  static constexpr std::array<Vec2, 5> kStarts = {
      {{-0.7f, -0.8f}, {0.55f, -0.5f}, {-0.2f, -0.2f}, {0.8f, 0.3f}, {-0.6f, 0.4f}}};
  for (size_t k = 0; k < kStarts.size(); ++k) {
    // Each plus starts a little after the one before and runs faster than the clip, so that all
    // finish in time. The last (k = 4) starts at t = 0.32 / 1.4, about 0.23, and is done at 1.32 /
    // 1.4, about 0.94.
    float local = engine::math::Clamp01(t * 1.4f - 0.08f * static_cast<float>(k));
    if (local <= 0 || local >= 1) continue;
    Vec2 c = kStarts[k] + Vec2{0, 1.4f * local};
    // Fades in and out again: zero at both ends of the rise and full halfway up.
    float a = std::sin(local * engine::kPi);
    float s = 0.16f;
    // Two white bars first, then two thinner and shorter green ones over them, which leaves a
    // white border around the plus.
    l.FillRect({c.x - s, c.y - s * 0.32f, 2 * s, s * 0.64f}, Color(1, 1, 1, a));
    l.FillRect({c.x - s * 0.32f, c.y - s, s * 0.64f, 2 * s}, Color(1, 1, 1, a));
    l.FillRect({c.x - s * 0.8f, c.y - s * 0.2f, 1.6f * s, s * 0.4f}, green.WithAlpha(a));
    l.FillRect({c.x - s * 0.2f, c.y - s * 0.8f, s * 0.4f, 1.6f * s}, green.WithAlpha(a));
  }
}

std::shared_ptr<const engine::AnimationSet> FighterEffectAnimations() {
  // Built once on the first call and shared by all fighters' effects. The clip names are the keys
  // by which an effect is played, so renaming one means changing the code that plays it too.
  static auto set = [] {
    auto s = std::make_shared<engine::AnimationSet>("Fighter Effects");
    s->Add("shield", 0.5f, DrawShield);
    s->Add("HP recover", 1.0f, DrawHeal);
    return std::shared_ptr<const engine::AnimationSet>(s);
  }();
  return set;
}

// Shield and heal effects are the same object apart from the name, since both get the set with
// both clips. It starts no clip and leaves the object switched off until an ability plays one.
engine::SkeletonAnimation* AddEffect(Transform* parent, const char* name) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0, 0.15f, 0});
  go->SetTag("EnemyLayerIgnore");
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->SetAnimationSet(FighterEffectAnimations());
  anim->loop = false;
  anim->SetSortingOrder(40);
  go->SetActive(false);
  return anim;
}

// --- arming ---------------------------------------------------------------------------------------

// Enemy weapons take their hand's layer, so they never catch on their own fighter's limbs. The
// slow-motion zones keep theirs.
void MatchHandLayer(Weapon* w, brawlix::BodyPart* hand) {
  int layer = hand->gameObject()->layer();
  std::vector<GameObject*> stack{w->gameObject()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Tested before the children are put on the stack, so a tagged object keeps its layer together
    // with everything below it.
    if (g->CompareTag("EnemyLayerIgnore")) continue;
    g->SetLayer(layer);
    for (GameObject* c : g->Children()) stack.push_back(c);
  }
}

Weapon* MakeWeapon(int type) {
  // The enum's types come from the manager when there is one with a filled list. Otherwise, and
  // for the shuriken and nunchaku, a new copy is made from the template, so arming also works in a
  // scene without a manager.
  if (type >= 1 && type <= brawlix::kWeaponTypeCount)
    if (auto* manager = brawlix::WeaponManager::Instance(); manager && !manager->weaponList.empty())
      return manager->GetWeapon(static_cast<WeaponType>(type));
  GameObject* go = engine::Instantiate(WeaponTemplateName(type));
  // Null when no template has that name; callers have to check.
  return go ? go->GetComponent<Weapon>() : nullptr;
}

void Unarm(brawlix::StickmanControl* f, Hand hand, bool isPlayer) {
  // The manager keeps its own record of the player's weapons, so it is told first. Enemies are not
  // in that record.
  if (isPlayer)
    if (auto* manager = brawlix::WeaponManager::Instance()) manager->WeaponRemove(hand, true);
  brawlix::BodyPart* h = f->GetHand(hand);
  // Looked up after the manager has had its turn, so a weapon it has already detached is not
  // destroyed a second time. Clearing the pointer at once leaves the hand free for the next
  // weapon.
  if (h && h->weaponAttached) {
    engine::Destroy(h->weaponAttached->gameObject());
    h->weaponAttached = nullptr;
  }
}

// --- weapons-demo ---------------------------------------------------------------------------------

// Plays the abilities now and then: the player's shield flash, a heal on the scepter's holder
// and stun stars over the katana's.
class AbilityShow : public engine::Component {
 public:
  // Filled in by BuildDemo as it arms the fighters, and tested before each use because a fighter
  // or weapon may be missing.
  engine::Ref<Weapon> shield, scepter;
  engine::Ref<brawlix::StickmanControl> stunned;

 protected:
  void Update() override {
    float t = static_cast<float>(engine::Time::time());
    // True on the one frame in which the three-second cycle passes the given moment. At time 4.005
    // with a frame of 0.016 the phase is 1.005 and was 0.989 before, so crossed(1.0) fires; on the
    // next frame both are past 1 and it does not.
    auto crossed = [&](float at) {
      float phase = std::fmod(t, 3.0f), before = phase - engine::Time::deltaTime();
      return before < at && phase >= at;
    };
    // The abilities are made on the spot for a single call. The stun's 2.5 seconds are shorter
    // than the cycle, so it ends before the next one begins.
    if (crossed(1.0f) && stunned) brawlix::Stun(2.5f).StunFighter(stunned.Get());
    if (crossed(1.5f) && scepter) brawlix::Lifesteal(0.05f).OnTrigger(scepter.Get(), nullptr, nullptr, 0);
    if (crossed(1.93f) && shield) brawlix::Block().OnTrigger(shield.Get(), nullptr, nullptr, 0);
  }
};

// The order counts: layers and templates first, then the shared services, then the fighters,
// because arming asks for the weapon manager and falls back to plain templates when it finds none.
void BuildDemo(engine::Scene&) {
  SetupGameLayers();
  engine::Time::SetFixedDeltaTime(0.006f);
  RegisterWeaponTemplates();
  auto* services = GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  BuildMatchEffects(services->transform());
  BuildWeaponManager(services->transform());
  BuildFightCamera();
  BuildArena();
  struct Pair {
    int left, right;
  };
  // Created before the fighters so that the loop below can hand it the weapons and the fighter it
  // plays on.
  auto* show = GameObject::Create("Ability Show")->AddComponent<AbilityShow>();
  // Every weapon once, in the hand drawn in front; the player (first) holds a pair.
  constexpr std::array<Pair, 13> kPairs = {{{4, 7},
                                            {0, 1},
                                            {0, 2},
                                            {0, 3},
                                            {0, 5},
                                            {0, 6},
                                            {0, 8},
                                            {0, 9},
                                            {0, 10},
                                            {0, 11},
                                            {0, kShurikenType},
                                            {0, kNunchakuType},
                                            {1, 10}}};
  // The position in the list has a meaning: entry 0 is the player, entries 0 to 6 form the top
  // row, and entry 8 is the katana holder who gets stunned. Reordering the pairs means changing
  // these tests.
  for (size_t i = 0; i < kPairs.size(); ++i) {
    bool top = i < 7;
    // Both rows are centred on x = 0 with a spacing of 3.1: seven from -9.3 to 9.3 and six from
    // -7.75 to 7.75, so the lower fighters stand in the gaps of the upper row.
    float x = top ? -9.3f + 3.1f * static_cast<float>(i) : -7.75f + 3.1f * static_cast<float>(i - 7);
    GameObject* root = i == 0 ? BuildPlayer(nullptr, brawlix::StickmanSkin::Classic)
                              : BuildEnemy(nullptr, brawlix::StickmanSkin::Classic);
    root->transform()->SetPosition({x, top ? -0.4f : -4.0f, 0});
    auto* f = root->GetComponent<brawlix::StickmanControl>();
    // The strings hold each row at its own height.
    if (!top)
      if (brawlix::Puppeteer* pup = f->GetPuppeteer()) {
        pup->upValue = -2.6f;
        pup->downValue = -3.2f;
      }
    if (auto* player = dynamic_cast<brawlix::Player*>(f)) brawlix::Player::instance = player;
    AddFighterEffects(f);
    ArmFighter(f, {kPairs[i].left, kPairs[i].right});
    if (i == 0) show->shield = f->GetHand(Hand::Right)->weaponAttached;
    // Found by type, as the scepter appears once. The katana is in two pairs, which is why its
    // holder is picked by index below.
    if (kPairs[i].right == 11) show->scepter = f->GetHand(Hand::Right)->weaponAttached;
    if (i == 8) show->stunned = f;
    std::string label;
    for (int type : {kPairs[i].left, kPairs[i].right}) {
      // 0 stands for an empty hand and adds nothing to the label, not even the plus sign.
      if (type == 0) continue;
      std::string n = type == kShurikenType   ? "Shuriken"
                      : type == kNunchakuType ? "Nunchaku"
                      : type == 3             ? "Bat"
                                              : brawlix::WeaponTypeName(static_cast<WeaponType>(type));
      label += label.empty() ? n : " + " + n;
    }
    auto* text = GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    text->transform()->SetPosition({x, top ? 5.3f : -0.95f, 0});
    text->text = label;
    text->fontSize = 3;
    text->color = Color::Hex(0xe6e9f0);
    text->SetSortingOrder(50);
  }
}

}  // namespace

// The one place where a template's name is made. Registering, filling the manager and making a
// weapon all go through it, so they cannot disagree.
std::string WeaponTemplateName(int weaponType) {
  if (weaponType == kShurikenType) return kShurikenTemplate;
  if (weaponType == kNunchakuType) return kNunchakuTemplate;
  return std::string("Weapon ") + brawlix::WeaponTypeName(static_cast<WeaponType>(weaponType));
}

void RegisterWeaponTemplates() {
  // Lets every entry point call this without caring who came first; calls after the first do
  // nothing.
  static bool done = false;
  if (done) return;
  done = true;
  for (const Entry& e : kWeapons) engine::Templates::Register(WeaponTemplateName(e.type), e.build);
}

brawlix::WeaponManager* BuildWeaponManager(Transform* parent) {
  RegisterWeaponTemplates();
  engine::BuildScope scope;
  auto* go = GameObject::Create("Weapon Manager", parent);
  auto* manager = go->AddComponent<brawlix::WeaponManager>();
  // The list is in order of type number, starting with type 1. A type without a template adds no
  // entry, which moves the later ones up a place. The shuriken and nunchaku are not in the list,
  // so they are never handed out from it.
  for (int type = 1; type <= brawlix::kWeaponTypeCount; ++type)
    if (const engine::Template* t = engine::Templates::Find(WeaponTemplateName(type)))
      manager->weaponList.push_back(*t);
  return manager;
}

// The first number is for the left hand and the second for the right; further ones are ignored. 0
// empties a hand, and a hand with no number keeps what it has. An empty list gives the player a
// sword in the right hand and an empty left, and changes nothing for an enemy.
void ArmFighter(brawlix::StickmanControl* f, const std::vector<int>& types) {
  if (!f) return;
  RegisterWeaponTemplates();
  bool isPlayer = dynamic_cast<brawlix::Player*>(f) != nullptr;
  std::vector<int> wanted = types;
  if (wanted.empty() && isPlayer) wanted = {0, static_cast<int>(WeaponType::Sword)};
  for (size_t i = 0; i < wanted.size() && i < 2; ++i) {
    auto hand = static_cast<Hand>(i);
    // Comes before the test for 0, which is how 0 empties the hand.
    Unarm(f, hand, isPlayer);
    if (wanted[i] == 0) continue;
    Weapon* w = MakeWeapon(wanted[i]);
    // The old weapon is gone by now, so the hand stays empty and the loop goes on to the other
    // one.
    if (!w) {
      engine::Log::Warning("No weapon of type {} for the {} hand", wanted[i], brawlix::HandName(hand));
      continue;
    }
    w->SetToHandCompletely(f, hand);
    // The manager has to know the player's weapon so that Unarm can later have it removed. An
    // enemy's weapon only needs its layer changed, and that has to wait until it is final which
    // hand holds it.
    if (isPlayer) {
      if (auto* manager = brawlix::WeaponManager::Instance()) manager->SetPlayerWeapon(hand, w);
    } else if (brawlix::BodyPart* h = f->GetHand(hand)) {
      MatchHandLayer(w, h);
    }
  }
}

// Draws a weapon for each hand on its own, from the manager's list only. It takes nothing out of
// the hands first, unlike ArmFighter, so it counts on them being empty. Without a manager the
// enemy stays as it is.
void ArmEnemyRandomly(brawlix::StickmanControl* enemy) {
  auto* manager = brawlix::WeaponManager::Instance();
  if (!enemy || !manager) return;
  for (Hand hand : {Hand::Left, Hand::Right}) {
    Weapon* w = manager->GetRandomWeapon(true);
    brawlix::BodyPart* h = enemy->GetHand(hand);
    if (!w || !h) continue;
    w->SetToHand(h, hand);
    // Weapons are built switched off and tagged as the player's, so both have to be set here, or
    // the enemy's blows would carry the player's tag.
    w->gameObject()->SetActive(true);
    w->gameObject()->SetTag("EnemyDealer");
    MatchHandLayer(w, h);
  }
}

void AddFighterEffects(brawlix::StickmanControl* f) {
  if (!f) return;
  brawlix::BodyPart* body = f->GetPart(brawlix::BodyPartName::Body);
  // The effects hang on the body so that they follow it as it swings about; a fighter without that
  // part carries them at its root.
  Transform* parent = body ? body->transform() : f->transform();
  // An effect that is already there is kept, so calling this twice does not stack a second one on
  // top.
  if (!f->shieldFX) f->shieldFX = AddEffect(parent, "Shield FX");
  if (!f->healFX) f->healFX = AddEffect(parent, "Heal FX");
}

// Registers everything the scene makes copies of, but builds nothing yet: BuildDemo runs when the
// scene is loaded by its name.
void RegisterWeaponsDemo() {
  RegisterFighterTemplates();
  RegisterEffectTemplates();
  RegisterWeaponTemplates();
  engine::SceneManager::Register("weapons-demo", BuildDemo);
}

}  // namespace content
