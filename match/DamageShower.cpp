/*
 * Places a damage number in the world, styles its text by type, and moves it upwards a little on
 * each LiveAction call.
 */
#include "match/DamageShower.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace brawlix {

void DamageShower::Cast(const std::string& text, engine::Color color, TextType textType, engine::Vec3 position) {
  transform()->SetPosition({position.x, position.y, 0});
  engine::TextMesh* mesh = damageText.Get();
  if (!mesh) {
    engine::Log::Warning("Something wrong! Damage number '{}' has no text mesh to show it", text);
    return;
  }
  mesh->text = text;
  bool large = textType == TextType::Large;
  mesh->fontSize = large ? kLargeFontSize : kFontSize;
  // Large numbers ignore the caller's colour.
  mesh->color = large ? violet : color;
  mesh->SetSortingOrder(kSortingOrder);
}

// Called once per fixed step, this climbs one unit per second.
void DamageShower::LiveAction() { transform()->Translate({0, engine::Time::fixedDeltaTime(), 0}); }

}  // namespace brawlix
