#pragma once
#include "engine/core/Math.h"

namespace brawlix {

// The three colours of one look of a skin.
struct SkinScheme {
  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::White();
  engine::Color color3 = engine::Color::White();
  bool operator==(const SkinScheme&) const = default;
};

}  // namespace brawlix
