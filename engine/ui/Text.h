#pragma once
// A text label drawn through the render module's text cache (FreeType, DejaVu Sans): font size in
// canvas units, colour, nine-way alignment in its rectangle, word wrapping at the rectangle's
// width, bold. Glyphs are rasterised at the canvas's pixel size and cached, and the line breaks
// are kept until the text, size or width changes, so an unchanged label costs no rasterising or
// re-layout per frame. Scaling the object (pop-in tweens) scales the cached glyphs.
#include <string>
#include <vector>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TextCache;

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // Breaks lines at spaces to fit the width; off, lines run past the edges.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  bool bold() const { return bold_; }
  void SetBold(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  // Drop shadow behind the glyphs, offset in canvas units; a clear colour for none.
  void SetShadow(Vec2 offset, Color c) {
    shadowOffset_ = offset;
    shadowColor_ = c;
  }

  // The lines as broken for the current rectangle.
  const std::vector<std::string>& lines() const;
  // Unwrapped size in canvas units: widest line, height of all lines.
  Vec2 PreferredSize() const override;

  void Draw(DrawList& list) override;

 private:
  float PixelsPerUnit() const;
  TextStyle Style() const;
  // Re-breaks lines when the text, style or width changed.
  void Layout() const;

  std::string text_;
  float fontSize_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool bold_ = false;
  float lineSpacing_ = 1;
  Vec2 shadowOffset_{};
  Color shadowColor_ = Color::Clear();

  mutable bool layoutValid_ = false;
  mutable float laidPixelSize_ = 0, laidWidth_ = -2;
  mutable const TextCache* laidCache_ = nullptr;
  mutable std::vector<std::string> lines_;
  mutable std::string joined_;
};

}  // namespace engine
