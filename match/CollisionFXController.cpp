/*
 * Takes impact effects and blood sprays out of the shared Pool, places them and then activates
 * them. Both Spawn overloads go through SpawnCore, and the timed one attaches the effect and sets
 * its lifetime afterwards. BloodSpawn has its own path, tinting each spray with the current colour
 * that SetBloodColor last chose. Without a pool, or when it yields nothing, no effect appears.
 */
#include "match/CollisionFXController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "match/Blood.h"
#include "match/FXAmmo.h"
#include "match/Pool.h"

namespace brawlix {

// The sign of y is lost: (0, 1) and (0, -1) both give 90. The clamp keeps rounding from pushing
// the ratio past 1, where acos would return NaN.
float CollisionFXController::UnsignedAngleFromRight(engine::Vec2 dir) {
  float len = dir.Magnitude();
  if (len < 1e-15f) return 0;
  float c = engine::math::Clamp(dir.x / len, -1.0f, 1.0f);
  return std::acos(c) * engine::kRad2Deg;
}

FXAmmo* CollisionFXController::SpawnCore(engine::Vec3 position, CollisionFX type) {
  Pool* pool = Pool::Instance();
  if (!pool) {
    engine::Log::Warning("Something wrong! No Pool for the hit effects");
    return nullptr;
  }
  FXAmmo* fx = nullptr;
  pool->Spawn(fx, type, false);
  if (!fx) return nullptr;
  // A kind without an entry in offsetList is placed with no offset.
  auto i = static_cast<size_t>(type);
  engine::Vec2 offset = i < offsetList.size() ? offsetList[i] : engine::Vec2{};
  fx->transform()->SetPosition({position.x - offset.x, position.y - offset.y, 0});
  fx->gameObject()->SetActive(true);
  return fx;
}

void CollisionFXController::Spawn(engine::Vec3 position, CollisionFX type) { SpawnCore(position, type); }

void CollisionFXController::Spawn(engine::Vec3 position, CollisionFX type, engine::Transform* parent, float duration) {
  FXAmmo* fx = SpawnCore(position, type);
  if (!fx) return;
  fx->transform()->SetParent(parent);
  // Written after SpawnCore has activated the effect, so it replaces a lifetime set during
  // activation.
  fx->time = duration;
}

void CollisionFXController::BloodSpawn(engine::Vec3 position, engine::Vec2 dir, engine::Transform* holder) {
  Pool* pool = Pool::Instance();
  if (!pool) {
    engine::Log::Warning("Something wrong! No Pool for the blood");
    return;
  }
  Blood* blood = nullptr;
  pool->Spawn(blood, CollisionFX::Impulse, false);
  if (!blood) return;
  if (blood->particle) blood->particle->startColor = currentColor;
  engine::Transform* t = blood->transform();
  t->SetParent(holder);
  t->SetEulerAngles({0, 0, UnsignedAngleFromRight(dir) + angleOffset});
  t->SetPosition({position.x, position.y, 0});
  // Showing it takes the placed rotation as the one to keep.
  blood->gameObject()->SetActive(true);
}

engine::Color CollisionFXController::SetBloodColor(int& currentIndex, bool isNext) {
  if (bloodColors.empty()) {
    engine::Log::Warning("Something wrong! No blood colours");
    return currentColor;
  }
  if (isNext) ++currentIndex;
  // The caller's index is corrected in place: with three colours, stepping on from 2 gives 3 and
  // then 0, and an out-of-range index also becomes 0.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(bloodColors.size())) currentIndex = 0;
  currentColor = bloodColors[static_cast<size_t>(currentIndex)];
  return currentColor;
}

}  // namespace brawlix
