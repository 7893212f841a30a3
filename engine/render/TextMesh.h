#pragma once
// Text in the world (damage numbers, labels). Its em is fontSize * characterSize / 10 world
// units tall, times the transform's scale: fontSize 10 with characterSize 1 is one unit.
// Turns with the transform's z rotation but never mirrors, so it stays readable.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextMesh : public Drawable {
 public:
  std::string text;
  int fontSize = 10;
  float characterSize = 1;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;

  float worldEmSize() const;
  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
