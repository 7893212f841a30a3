#include "content/Arena.h"

#include <cmath>
#include "content/GameLayers.h"
#include "content/SlowmoCamera.h"
#include "content/Tuning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Direction.h"
#include "fighters/MapBounce.h"
#include "fighters/StickmanGround.h"
#include "fighters/WallController.h"
#include "fighters/WallDetector.h"
#include "match/CameraFollow.h"

namespace content {
namespace {

engine::GameObject* Block(engine::Transform* parent, const char* name, engine::Vec2 centre, engine::Vec2 size,
                          engine::Color color, int order) {
  auto* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({centre.x, centre.y, 0});
  go->SetLayer(layer::kGround);
  go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  if (color.a > 0) {
    auto* s = go->AddComponent<engine::SpriteRenderer>(engine::Shape::Box(size));
    s->color = color;
    s->SetSortingLayerName("Default");
    s->SetSortingOrder(order);
  }
  return go;
}

void Backdrop(engine::Transform* parent) {
  // Flat shapes, big and few: a dusk wall, a lit floor band and some pillars for depth cues.
  struct Piece {
    engine::Vec2 centre, size;
    unsigned color;
    float radius;
  };
  const Piece pieces[] = {
      {{0, 1}, {40, 22}, 0x2b3245, 0},           {{0, -4.3f}, {40, 4}, 0x343d54, 0},
      {{-6, 0.5f}, {0.8f, 13}, 0x323a52, 0.3f},  {{6, 0.5f}, {0.8f, 13}, 0x323a52, 0.3f},
      {{0, 5.6f}, {10, 0.35f}, 0x3d4764, 0.17f}, {{0, kGroundTop + 0.08f}, {22, 0.16f}, 0xd98e32, 0},
  };
  int order = -100;
  for (const Piece& p : pieces) {
    auto* go = engine::GameObject::Create("Backdrop", parent);
    go->transform()->SetLocalPosition({p.centre.x, p.centre.y, 0});
    auto* s = go->AddComponent<engine::SpriteRenderer>(engine::Shape::RoundedBox(p.size, p.radius));
    s->color = engine::Color::Hex(p.color);
    s->SetSortingOrder(order++);
  }
}

}  // namespace

engine::GameObject* BuildArena() {
  auto* arena = engine::GameObject::Create("Arena");
  Backdrop(arena->transform());

  auto* ground = Block(arena->transform(), "Ground", {0, kGroundTop - 1.5f}, {60, 3}, engine::Color::Hex(0x1c2130), 50);
  ground->AddComponent<brawlix::MapBounce>()->config = GetTuning().bounce;
  ground->AddComponent<brawlix::StickmanGround>();
  // Walls and ceiling keep every fighter inside what the camera can show.
  const engine::Color wall = engine::Color::Hex(0x161a26);
  Block(arena->transform(), "Wall Left", {-kArenaHalf.x - 1.5f, 0}, {3, 40}, wall, 50);
  Block(arena->transform(), "Wall Right", {kArenaHalf.x + 1.5f, 0}, {3, 40}, wall, 50);
  // A three-enemy wave hangs its first fighter at y = 8, under the ceiling.
  Block(arena->transform(), "Ceiling", {0, kCeilingBottom + 1.5f}, {60, 3}, wall, 50);

  auto* walls = engine::GameObject::Create("Walls", arena->transform());
  auto* controller = walls->AddComponent<brawlix::WallController>();
  struct Sensor {
    brawlix::Direction dir;
    engine::Vec2 at;
  };
  // Looking inwards from each real edge (floor, ceiling, walls); the left- and down-looking ones
  // measure the arena from its middle.
  brawlix::WallDetector::mapCentre = kArenaCentre;
  const float floorY = kGroundTop, ceilingY = kCeilingBottom;
  for (Sensor s : {Sensor{brawlix::Direction::Up, {0, floorY}}, Sensor{brawlix::Direction::Down, {0, ceilingY}},
                   Sensor{brawlix::Direction::Left, {kArenaHalf.x, kArenaCentre.y}},
                   Sensor{brawlix::Direction::Right, {-kArenaHalf.x, kArenaCentre.y}}}) {
    auto* go = engine::GameObject::Create("WallDetector", walls->transform());
    go->transform()->SetLocalPosition({s.at.x, s.at.y, 0});
    auto* d = go->AddComponent<brawlix::WallDetector>();
    d->direction = s.dir;
    controller->wallDetectors.emplace_back(d);
  }
  return arena;
}

engine::GameObject* BuildFightCamera() {
  engine::GameObject* rig = BuildFightCameraRig();
  // Home is the arena's middle, and the widest view shows all of it, floor to ceiling with the
  // margin: fighters hanging before the fight, and any spread of them after, stay in view.
  if (auto* follow = rig->GetComponent<brawlix::CameraFollow>()) {
    // Room for the bars and the player's marker over a head pressed to a wall or the ceiling: a
    // bar is about 2.4 units wide and the marker floats 2 units over the head at the widest view.
    follow->mapSizeOffset = 1.6f;
    follow->topRoom = 1.0f;
    // Widening takes about a sixth of a second instead of half of one.
    follow->zoomOutShare = 0.35f;
    // A head and its bar reach about 2.7 units from the hip, upright or upside down.
    follow->keepInside = 3.0f;
    rig->transform()->SetPosition({kArenaCentre.x, kArenaCentre.y + follow->topRoom * 0.5f, 0});
    float halfHeight = kArenaInnerHalf.y + follow->mapSizeOffset + follow->topRoom * 0.5f;
    follow->maxFov = 2 * std::atan(halfHeight / 50) * engine::kRad2Deg;
    follow->home = rig->transform()->position();
    if (engine::Camera* cam = follow->mainCam.Get()) cam->fieldOfView = follow->maxFov;
  }
  return rig;
}

}  // namespace content
