#pragma once
// A floating damage, block or heal number: rises one unit per second of game time while it lives.
#include <string>

#include "engine/core/Math.h"
#include "match/Ammo.h"
#include "match/TextType.h"

namespace engine {
class TextMesh;
}

namespace brawlix {

class DamageShower : public Ammo {
 public:
  engine::Ref<engine::TextMesh> damageText;
  // Colour of Large numbers.
  engine::Color violet = engine::Color::Hex(0xb04dff);

  static constexpr int kFontSize = 5;
  static constexpr int kLargeFontSize = 8;
  static constexpr int kSortingOrder = 10;

  // Sets the text, size and colour (Large: bigger and violet) and puts the number at position.
  void Cast(const std::string& text, engine::Color color, TextType textType, engine::Vec3 position);

 protected:
  void LiveAction() override;
};

}  // namespace brawlix
