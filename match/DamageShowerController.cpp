#include "match/DamageShowerController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "match/DamageShower.h"
#include "match/Pool.h"

namespace brawlix {

void DamageShowerController::Start() { mainCamera = engine::Camera::main(); }

engine::Color DamageShowerController::ColorOf(CollideTag tag) const {
  auto i = static_cast<size_t>(tag);
  if (i < colorList.size()) return colorList[i];
  engine::Log::Warning("Something wrong! No number colour for {}", CollideTagName(tag));
  return engine::Color::White();
}

void DamageShowerController::Spawn(engine::Vec3 position, CollideTag collideTag, int amount, TextType textType) {
  Pool* pool = Pool::Instance();
  if (!pool) {
    engine::Log::Warning("Something wrong! No Pool for the damage numbers");
    return;
  }
  DamageShower* previous = lastText.Get();
  engine::Vec3 previousAt = previous ? previous->transform()->position() : engine::Vec3{};
  DamageShower* shower = nullptr;
  pool->Spawn(shower, CollisionFX::Impulse, true);
  if (!shower) return;
  lastText = shower;

  engine::Vec3 at{position.x, position.y, 0};
  if (previous && engine::Vec2::Distance(previousAt.xy(), at.xy()) < 1.0f) {
    engine::Vec2 d = dir[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dir.size())))];
    at = {at.x + d.x * scale, at.y + d.y * scale, 0};
  }

  std::string text;
  engine::Color color;
  if (amount <= 0) {
    text = "Block";
    color = ColorOf(collideTag);
  } else if (collideTag == CollideTag::None) {
    text = "+" + std::to_string(amount);
    color = ColorOf(CollideTag::None);
  } else {
    text = "-" + std::to_string(amount);
    color = ColorOf(collideTag);
  }
  shower->Cast(text, color, textType, at);
}

}  // namespace brawlix
