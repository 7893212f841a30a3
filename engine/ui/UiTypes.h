#pragma once
// Small value types shared by the UI widgets. TextAnchor (nine-way alignment) is the render
// module's, so UI alignment and drawn text speak the same language.
#include "engine/render/TextStyle.h"

namespace engine {

// 0, 0.5 or 1 along x (left to right) for an anchor.
constexpr float AnchorFractionX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0, 0.5 or 1 along y measured from the top.
constexpr float AnchorFractionFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

// Inner margins of a layout, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr float horizontal() const { return left + right; }
  constexpr float vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
