/*
 * Chooses the wording, colour and place of a floating number and hands them to a pooled object to
 * show. Spawn takes that object from the Pool, drops from shown_ the numbers that have gone back,
 * measures the new text and tries spots with Crowded until one is free or the tries run out.
 * HalfSizeOf measures both the new text and the shown ones, so the two sides of the overlap test
 * follow one rule. lastText and shown_ carry over from call to call.
 */
#include "match/DamageShowerController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "match/DamageShower.h"
#include "match/Pool.h"

namespace brawlix {

void DamageShowerController::Start() { mainCamera = engine::Camera::main(); }

// A tag with no entry in colorList gets white and a warning instead of an out-of-range read; a
// negative value turns huge in the cast and ends there too.
engine::Color DamageShowerController::ColorOf(CollideTag tag) const {
  auto i = static_cast<size_t>(tag);
  if (i < colorList.size()) return colorList[i];
  engine::Log::Warning("Something wrong! No number colour for {}", CollideTagName(tag));
  return engine::Color::White();
}

// A Large "-56" at characterSize 1 has em 8 * 1 / 10 = 0.8, so its half width is 0.31 * 0.8 * 3 =
// 0.744 and its half height 0.4.
engine::Vec2 DamageShowerController::HalfSizeOf(const DamageShower* n, const std::string& text, TextType type) {
  const engine::TextMesh* mesh = n ? n->damageText.Get() : nullptr;
  float characterSize = mesh ? mesh->characterSize : 1;
  int fontSize = type == TextType::Large ? DamageShower::kLargeFontSize : DamageShower::kFontSize;
  float em = static_cast<float>(fontSize) * characterSize / 10;
  // Bold digits run about 0.62 em wide.
  return {0.31f * em * static_cast<float>(text.size()), 0.5f * em};
}

bool DamageShowerController::Crowded(engine::Vec2 at, engine::Vec2 half) const {
  for (const auto& n : shown_) {
    if (!n) continue;
    engine::Vec2 p = n->transform()->position().xy();
    if (engine::Vec2::Distance(p, at) <= kCrowdingDistance) return true;
    // Their text boxes must not touch either (a wide "Block" next to a "-56").
    const engine::TextMesh* mesh = n->damageText.Get();
    // The text type is read back from the font size; telling Large apart is enough, as HalfSizeOf
    // treats the other types alike.
    engine::Vec2 other =
        HalfSizeOf(n.Get(), mesh ? mesh->text : std::string(),
                   mesh && mesh->fontSize == DamageShower::kLargeFontSize ? TextType::Large : TextType::Damage);
    // Boxes overlap when both axes do. The comparison is strict, so boxes that just share an edge
    // pass.
    if (std::abs(p.x - at.x) < half.x + other.x && std::abs(p.y - at.y) < half.y + other.y) return true;
  }
  return false;
}

void DamageShowerController::Spawn(engine::Vec3 position, CollideTag collideTag, int amount, TextType textType) {
  Pool* pool = Pool::Instance();
  if (!pool) {
    engine::Log::Warning("Something wrong! No Pool for the damage numbers");
    return;
  }
  // Read before the pool call, in case the pool hands out the very object that showed the last
  // number.
  DamageShower* previous = lastText.Get();
  engine::Vec3 previousAt = previous ? previous->transform()->position() : engine::Vec3{};
  DamageShower* shower = nullptr;
  pool->Spawn(shower, CollisionFX::Impulse, true);
  if (!shower) return;
  lastText = shower;

  std::string text;
  engine::Color color;
  // Tested before the tag, so a zero amount reads "Block" even with CollideTag::None.
  if (amount <= 0) {
    text = "Block";
    color = ColorOf(collideTag);
  } else if (collideTag == CollideTag::None) {
    text = '+';
    text += std::to_string(amount);
    color = ColorOf(CollideTag::None);
  } else {
    text = '-';
    text += std::to_string(amount);
    color = ColorOf(collideTag);
  }

  // Numbers back in the pool are inactive; the new one must not count itself.
  std::erase_if(shown_, [shower](const engine::Ref<DamageShower>& n) {
    return !n || !n->gameObject()->activeInHierarchy() || n.Get() == shower;
  });
  engine::Vec2 half = HalfSizeOf(shower, text, textType);
  engine::Vec3 at{position.x, position.y, 0};
  // The last number, or any other still rising, on this spot.
  if ((previous && engine::Vec2::Distance(previousAt.xy(), at.xy()) <= kCrowdingDistance) || Crowded(at.xy(), half)) {
    for (int tries = 0; tries < kMaxShifts; ++tries) {
      engine::Vec2 d = dir[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dir.size())))];
      // Shifts add up from the last try: from (2, 3), up and then right at scale 0.5 ends at (2.5,
      // 3.5).
      at = {at.x + d.x * scale, at.y + d.y * scale, 0};
      if (!Crowded(at.xy(), half)) break;
    }
  }
  shown_.emplace_back(shower);
  shower->Cast(text, color, textType, at);
}

}  // namespace brawlix
