#include "content/SlowmoCamera.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "content/GameLayers.h"
#include "content/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "match/CameraFollow.h"
#include "match/SlowmotionBackup.h"
#include "match/SlowmotionController.h"
#include "match/SlowmotionDetector.h"

namespace content {
namespace {

using engine::Vec2;

engine::GameObject* Zone(engine::Transform* parent, int slot) {
  auto* go = engine::GameObject::Create("Slowmotion Zone", parent);
  go->SetLayer(layer::kDetector);
  // Keeps the detector layer when an enemy holding the weapon takes its wave's layer.
  go->SetTag("EnemyLayerIgnore");
  auto* d = go->AddComponent<brawlix::SlowmotionDetector>();
  d->partIndex = slot;
  d->bit = 1u << slot;
  return go;
}

// The corners of a collider's shapes in its own object's space.
void Corners(const engine::Collider2D* c, std::vector<Vec2>& out) {
  Vec2 o = c->offset();
  auto box = [&](Vec2 half) {
    for (Vec2 s : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
      out.push_back({o.x + s.x * half.x, o.y + s.y * half.y});
  };
  if (auto* b = dynamic_cast<const engine::BoxCollider2D*>(c)) {
    box(b->size() * 0.5f + Vec2{b->edgeRadius(), b->edgeRadius()});
  } else if (auto* cap = dynamic_cast<const engine::CapsuleCollider2D*>(c)) {
    box(cap->size() * 0.5f);
  } else if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c)) {
    box({circle->radius(), circle->radius()});
  } else if (auto* poly = dynamic_cast<const engine::PolygonCollider2D*>(c)) {
    for (Vec2 p : poly->points()) out.push_back(p + o);
  }
}

}  // namespace

void AddSlowmotionDetectors(brawlix::Player* player) {
  if (!player) return;
  for (size_t i = 0; i < player->parts.size() && i < brawlix::kBodyPartCount; ++i) {
    brawlix::BodyPart* part = player->parts[i].Get();
    if (!part) continue;
    auto* limb = part->GetComponent<engine::CapsuleCollider2D>();
    Vec2 size = limb ? limb->size() : Vec2{0.3f, 0.6f};
    auto* zone = Zone(part->transform(), static_cast<int>(i))->AddComponent<engine::CapsuleCollider2D>();
    zone->SetSize(size + Vec2{2 * kLimbZoneMargin, 2 * kLimbZoneMargin});
    if (limb) zone->SetOffset(limb->offset());
    zone->SetIsTrigger(true);
  }
}

void AddWeaponDetector(brawlix::Weapon* weapon, int slot) {
  if (!weapon) return;
  if (slot != brawlix::SlowmotionController::WEAPON_SLOT && slot != brawlix::SlowmotionController::WEAPON_SLOT + 1) {
    engine::Log::Warning("Something wrong! Weapon detector slot {} is not 10 or 11", slot);
    return;
  }
  // A box around every solid shape of the weapon, in the weapon's own space.
  engine::Transform* wt = weapon->transform();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  std::vector<Vec2> corners;
  for (engine::Collider2D* c : weapon->gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
    if (c->isTrigger()) continue;
    corners.clear();
    Corners(c, corners);
    for (Vec2 p : corners) {
      engine::Vec3 w = wt->InverseTransformPoint(c->transform()->TransformPoint({p.x, p.y, 0}));
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
  }
  if (lo.x > hi.x) lo = hi = Vec2{};
  auto* go = Zone(wt, slot);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetOffset((lo + hi) * 0.5f);
  // A weapon without a solid shape still gets a small zone at its grip.
  box->SetSize({std::max(hi.x - lo.x, 0.1f), std::max(hi.y - lo.y, 0.1f)});
  box->SetEdgeRadius(kWeaponZoneMargin);
  box->SetIsTrigger(true);
  go->SetActive(false);
  weapon->slowmotionDetector = go->GetComponent<brawlix::SlowmotionDetector>();
}

engine::GameObject* BuildFightCameraRig() {
  engine::BuildScope scope;
  auto* rig = engine::GameObject::Create("Camera Rig");
  auto* camObject = engine::GameObject::Create("Main Camera", rig->transform());
  camObject->SetTag("MainCamera");
  camObject->transform()->SetLocalPosition({0, 0, -50});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color::Hex(0x1b2030);

  auto* follow = rig->AddComponent<brawlix::CameraFollow>();
  follow->mainCam = cam;
  // Home and widest view: the whole 22 x 14 arena with a little air at 16:9.
  follow->maxFov = 17.5f;
  // A lone fighter sits in an 11-unit-high view, about three of its heights.
  follow->fovMargin = 1.1f;
  // At 20 units per second the position smoothing drops from 0.3 s to about 0.17 s.
  follow->moveBriskness = 3;
  // At 20 degrees per second the zoom smoothing drops from 0.5 s to about 0.37 s.
  follow->zoomBriskness = 30;
  // The view may show one unit of wall, floor and ceiling beyond the arena.
  follow->mapSizeOffset = 1;
  follow->baseMoveSmoothTime = follow->moveSmoothTime = 0.3f;
  follow->baseZoomSmoothTime = follow->zoomSmoothTime = 0.5f;
  cam->fieldOfView = follow->maxFov;
  return rig;
}

void BuildSlowmotion(engine::Transform* servicesParent) {
  engine::BuildScope scope;
  auto* go = engine::GameObject::Create("Slowmotion", servicesParent);
  go->AddComponent<brawlix::SlowmotionController>()->config = GetTuning().slowmotion;
  go->AddComponent<brawlix::SlowmotionBackup>()->step = kSlowmotionWatchStep;
}

}  // namespace content
