#include "content/Fighters.h"

#include <array>
#include <memory>

#include "content/Effects.h"
#include "content/GameLayers.h"
#include "content/PowerUps.h"
#include "content/Skins.h"
#include "content/SlowmoCamera.h"
#include "content/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BodyPart.h"
#include "fighters/DamageTaker.h"
#include "fighters/EnemyAI.h"
#include "fighters/LandingDetector.h"
#include "fighters/Player.h"
#include "fighters/Puppeteer.h"
#include "fighters/SkinCustomer.h"
#include "match/BodyCorpse.h"

namespace content {
namespace {

using brawlix::BodyPartName;
using engine::Vec2;

// The segments, in BodyPartName order. Positions are the segment centres relative to the hip
// (the Body segment's centre); a hinge joins each segment to its parent at `pivot` (own local).
struct SegmentDef {
  const char* name;
  BodyPartName parent;  // Body's own parent is ignored
  Vec2 centre;
  Vec2 size;           // capsule width and height
  Vec2 pivot;          // hinge anchor in the segment's local space
  float lower, upper;  // hinge limits, degrees
  float mass;
  int order;           // drawing order: left limbs behind the body, right limbs in front
  float damagedScale;  // share of a blow's damage this segment takes: heads hurt most, fists not at all
};

// Authored proportions: about 3.1 units from head top to feet, 8.6 kg. Masses keep the head light
// enough that the steering force swings the whole body, and the legs heavy enough to trail.
constexpr std::array<SegmentDef, brawlix::kBodyPartCount> kSegments = {{
    {"Body", BodyPartName::Body, {0, 0}, {0.36f, 1.15f}, {0, 0}, 0, 0, 2.0f, 3, 1.0f},
    {"Head", BodyPartName::Body, {0, 0.93f}, {0.64f, 0.64f}, {0, -0.3f}, -35, 35, 1.2f, 4, 1.5f},
    {"HandLeft", BodyPartName::ArmLeft, {-0.04f, -0.36f}, {0.19f, 0.64f}, {0, 0.27f}, 0, 150, 0.6f, 1, 0},
    {"HandRight", BodyPartName::ArmRight, {0.04f, -0.36f}, {0.19f, 0.64f}, {0, 0.27f}, 0, 150, 0.6f, 7, 0},
    {"ArmLeft", BodyPartName::Body, {-0.04f, 0.22f}, {0.21f, 0.64f}, {0, 0.27f}, -170, 170, 0.6f, 2, 0.6f},
    {"ArmRight", BodyPartName::Body, {0.04f, 0.22f}, {0.21f, 0.64f}, {0, 0.27f}, -170, 170, 0.6f, 6, 0.6f},
    {"ULegLeft", BodyPartName::Body, {-0.05f, -0.86f}, {0.25f, 0.74f}, {0, 0.31f}, -110, 60, 0.8f, 1, 0.8f},
    {"ULegRight", BodyPartName::Body, {0.05f, -0.86f}, {0.25f, 0.74f}, {0, 0.31f}, -110, 60, 0.8f, 5, 0.8f},
    {"LLegLeft", BodyPartName::ULegLeft, {-0.05f, -1.52f}, {0.23f, 0.72f}, {0, 0.3f}, -135, 0, 0.7f, 0, 0.5f},
    {"LLegRight", BodyPartName::ULegRight, {0.05f, -1.52f}, {0.23f, 0.72f}, {0, 0.3f}, -135, 0, 0.7f, 5, 0.5f},
}};

// The fighters' shared bouncy material (developer presets 1.25 to 2.25; the lowest keeps
// limb-on-limb contacts lively without throwing fighters across the arena).
std::shared_ptr<engine::PhysicsMaterial2D> FighterMaterial() {
  static auto m = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{0.4f, 1.25f});
  return m;
}

struct Built {
  engine::GameObject* root = nullptr;
  FighterPictures pictures;
  std::array<brawlix::BodyPart*, brawlix::kBodyPartCount> parts{};
  std::array<engine::Rigidbody2D*, brawlix::kBodyPartCount> bodies{};
};

// A dark rim behind a flat fill reads well on any backdrop and keeps overlapping limbs apart; the
// skin paints both.
void AddPicture(Built& b, size_t i, engine::GameObject* seg, const SegmentDef& d) {
  auto* rim = engine::GameObject::Create("Rim", seg->transform());
  auto* rimSprite =
      rim->AddComponent<engine::SpriteRenderer>(engine::Shape::Capsule({d.size.x + 0.08f, d.size.y + 0.08f}));
  rimSprite->SetSortingOrder(d.order * 2);
  auto* fill = seg->AddComponent<engine::SpriteRenderer>(engine::Shape::Capsule(d.size));
  fill->SetSortingOrder(d.order * 2 + 1);
  b.pictures.segments[i] = seg;
  b.pictures.rims[i] = rimSprite;
  b.pictures.fills[i] = fill;
}

Built BuildRagdoll(engine::Transform* parent, const std::string& name, brawlix::StickmanSkin skin, bool player) {
  Built b;
  b.root = engine::GameObject::Create(name, parent);
  b.pictures.root = b.root;
  // The root's first component, so it wakes before the limbs do and every limb remembers its
  // scheme colour (the hit tint fades back to it); DressFighter fills it in.
  b.root->AddComponent<brawlix::SkinCustomer>();
  // Blood sprays hang here; the hit routine moves it to each contact point.
  auto* holder = engine::GameObject::Create("Particles", b.root->transform());
  for (size_t i = 0; i < kSegments.size(); ++i) {
    const SegmentDef& d = kSegments[i];
    auto* seg = engine::GameObject::Create(d.name, b.root->transform());
    seg->transform()->SetLocalPosition({d.centre.x, d.centre.y, 0});
    bool arm = i == 2 || i == 3 || i == 4 || i == 5;
    seg->SetLayer(player ? (arm ? layer::kPlayerArms : layer::kPlayer) : layer::kEnemy);
    seg->SetTag(player ? "PlayerDealer" : "EnemyDealer");
    auto* rb = seg->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(d.mass);
    rb->SetAngularDrag(0.5f);
    rb->SetDrag(0.05f);
    rb->SetSharedMaterial(FighterMaterial());
    auto* col = seg->AddComponent<engine::CapsuleCollider2D>();
    col->SetSize(d.size);
    AddPicture(b, i, seg, d);
    auto* part = seg->AddComponent<brawlix::BodyPart>();
    part->isHead = i == static_cast<size_t>(BodyPartName::Head);
    part->rbody = rb;
    part->corpse = AddBodyCorpse(seg);
    auto* taker = seg->AddComponent<brawlix::DamageTaker>();
    // Each side's limbs are hurt by the other side's tag.
    taker->collideTag = player ? brawlix::CollideTag::EnemyDealer : brawlix::CollideTag::PlayerDealer;
    // The player's limbs take a share of the table's damage (PlayerStats.json "hurtShare"): every
    // clash hurts both sides, and a player who steers into fights meets far more of them than an
    // enemy seeks out.
    taker->damagedScale = d.damagedScale * (player ? GetTuning().player.hurtShare : 1.0f);
    if (!player) taker->trapScale = GetTuning().enemyTrapShare;
    taker->config = GetTuning().collision;
    taker->particlesHolder = holder->transform();
    b.parts[i] = part;
    b.bodies[i] = rb;
  }
  // The skin's colours, features and accessories.
  DressFighter(b.pictures, skin, player);
  for (size_t i = 1; i < kSegments.size(); ++i) {
    const SegmentDef& d = kSegments[i];
    auto* hinge = b.parts[i]->gameObject()->AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(b.bodies[static_cast<size_t>(d.parent)]);
    hinge->SetAnchor(d.pivot);
    hinge->SetUseLimits(true);
    hinge->SetLimits({d.lower, d.upper});
    b.parts[i]->joint = hinge;
  }
  return b;
}

template <typename Control>
Control* Wire(Built& b) {
  auto* control = b.root->AddComponent<Control>();
  for (auto* p : b.parts) {
    control->parts.emplace_back(p);
    p->bodyControl = control;
  }
  control->head = b.bodies[static_cast<size_t>(BodyPartName::Head)];
  control->hip = b.bodies[static_cast<size_t>(BodyPartName::Body)];
  // Upright while hanging; the fight removes the constraints.
  control->head->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  control->hip->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  return control;
}

// Strings: 0 holds the head from above (off once floating), 1 and 2 hold the hands in a guard
// in front of the head, so a hanging fighter bobs with its fists up.
void AddPuppet(Built& b, brawlix::StickmanControl* control) {
  const Tuning& t = GetTuning();
  auto* pup = b.root->AddComponent<brawlix::Puppeteer>();
  pup->head = control->head;
  pup->body = b.parts[0]->transform();
  pup->config = t.puppet;
  pup->upValue = 2.6f;
  pup->downValue = 2.0f;
  pup->upDur = 0.9f;
  pup->downDur = 0.9f;
  pup->delay = 0.08f;
  pup->springValue = 3.0f;
  auto* headObj = b.parts[1]->gameObject();
  auto* top = headObj->AddComponent<engine::SpringJoint2D>();
  top->SetConnectedBody(nullptr);
  top->SetAnchor({0, 0.3f});
  top->SetAutoConfigureDistance(false);
  top->SetDistance(0.5f);
  top->SetFrequency(2);
  top->SetDampingRatio(0.5f);
  top->SetEnabled(false);
  pup->puppetString.emplace_back(top);
  for (size_t hand : {size_t(2), size_t(3)}) {
    auto* s = b.parts[hand]->gameObject()->AddComponent<engine::SpringJoint2D>();
    s->SetConnectedBody(control->head.Get());
    s->SetAnchor({0, -0.28f});
    s->SetAutoConfigureConnectedAnchor(false);
    s->SetConnectedAnchor({hand == 2 ? 0.35f : 0.55f, -0.45f});
    s->SetAutoConfigureDistance(false);
    s->SetDistance(0.05f);
    s->SetDampingRatio(0.6f);
    s->SetEnabled(false);
    pup->puppetString.emplace_back(s);
  }
  control->puppeteer = pup;
  // The landing zone sits above the spawn point: the lifted head enters it and the fighter floats.
  auto* land = engine::GameObject::Create("Landing", b.root->transform());
  land->transform()->SetLocalPosition({0, 2.2f, 0});
  land->SetLayer(layer::kLanding);
  land->SetTag("EnemyLayerIgnore");  // keeps its own layer when an enemy takes its wave layer
  auto* zone = land->AddComponent<engine::BoxCollider2D>();
  zone->SetSize({2.0f, 0.4f});
  zone->SetIsTrigger(true);
  land->AddComponent<brawlix::LandingDetector>()->puppeteer = pup;
}

}  // namespace

std::string PlayerTemplateName(brawlix::StickmanSkin skin) { return "Player " + brawlix::StickmanSkinName(skin); }
std::string EnemyTemplateName(brawlix::StickmanSkin skin) { return "Enemy " + brawlix::StickmanSkinName(skin); }

engine::GameObject* BuildPlayer(engine::Transform* parent, brawlix::StickmanSkin skin) {
  const Tuning& t = GetTuning();
  Built b = BuildRagdoll(parent, "Player", skin, true);
  auto* p = Wire<brawlix::Player>(b);
  p->baseStats = t.player.stats;
  p->maximumVelo = t.player.maximumVelo;
  p->upScale = t.player.upScale;
  p->postEventID = brawlix::EventID::PlayerHPChanged;
  p->damage = 180;
  p->maxHealth = p->health = 1000;
  // Steering starts with the fight.
  p->SetEnabled(false);
  AddPuppet(b, p);
  AddSlowmotionDetectors(p);
  AddPowerUpEffects(p);
  return b.root;
}

engine::GameObject* BuildEnemy(engine::Transform* parent, brawlix::StickmanSkin skin) {
  const Tuning& t = GetTuning();
  Built b = BuildRagdoll(parent, "Enemy", skin, false);
  auto* e = Wire<brawlix::EnemyAI>(b);
  e->baseStats = t.enemyStats;
  e->damage = 100;
  e->maxHealth = e->health = 500;
  e->bodyHingeJoint = b.parts[0]->GetComponent<engine::HingeJoint2D>();
  e->SetEnabled(false);
  AddPuppet(b, e);
  return b.root;
}

void RegisterFighterTemplates() {
  for (int s = 0; s < brawlix::kStickmanSkinCount; ++s) {
    auto skin = static_cast<brawlix::StickmanSkin>(s);
    engine::Templates::Register(PlayerTemplateName(skin),
                                [skin](engine::Transform* p) { return BuildPlayer(p, skin); });
    engine::Templates::Register(EnemyTemplateName(skin), [skin](engine::Transform* p) { return BuildEnemy(p, skin); });
  }
}

}  // namespace content
