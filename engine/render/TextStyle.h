#pragma once
// How a piece of text is set: font, size in pixels, where the position sits on the text block
// and how lines line up inside it.

namespace engine {

enum class FontStyle { Normal, Bold };

// Which point of the text block the draw position names.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  FontStyle font = FontStyle::Normal;
  float pixelSize = 24;  // the em size on screen
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  float lineSpacing = 1;  // multiple of the font's line height
};

}  // namespace engine
