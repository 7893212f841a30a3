/*
 * Breaks a label into lines at the canvas's pixel size and draws them through the shared text
 * cache. The setters only mark the layout stale; Layout redoes the breaks when the lines are next
 * read or drawn, and also when the pixel size, wrap width or cache has changed. Style and wrap
 * widths are in pixels, while rectangles and PreferredSize are in canvas units, with PixelsPerUnit
 * converting between them.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::SetText(std::string t) {
  // Setting the same text again keeps the existing line breaks, so callers may do it every frame.
  if (t == text_) return;
  text_ = std::move(t);
  layoutValid_ = false;
}
void Text::SetFontSize(float s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  layoutValid_ = false;
}
void Text::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  layoutValid_ = false;
}
void Text::SetBold(bool on) {
  if (on == bold_) return;
  bold_ = on;
  layoutValid_ = false;
}
void Text::SetLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  layoutValid_ = false;
}

float Text::PixelsPerUnit() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

// A font size of 36 at a canvas scale of 1.3 is 46.8, which becomes 47 pixels.
TextStyle Text::Style() const {
  TextStyle s;
  s.font = bold_ ? FontStyle::Bold : FontStyle::Normal;
  // Whole pixel sizes keep the glyph cache small when canvases are scaled.
  s.pixelSize = std::max(1.0f, std::round(fontSize_ * PixelsPerUnit()));
  s.anchor = alignment_;
  float ax = AnchorFractionX(alignment_);
  s.alignment = ax < 0.25f ? TextAlignment::Left : ax > 0.75f ? TextAlignment::Right : TextAlignment::Center;
  s.lineSpacing = lineSpacing_;
  return s;
}

void Text::Layout() const {
  TextCache& cache = UiSystem::Texts();
  TextStyle style = Style();
  // -1 stands for no wrapping. The width is in pixels because the style it is wrapped with is too.
  float width = wrap_ ? rectTransform()->rect().width * PixelsPerUnit() : -1;
  // Resizing the rectangle or rescaling the canvas goes through no setter here, so the inputs of
  // the last layout are compared as well as the flag.
  if (layoutValid_ && laidPixelSize_ == style.pixelSize && laidWidth_ == width && laidCache_ == &cache) return;
  layoutValid_ = true;
  laidPixelSize_ = style.pixelSize;
  laidWidth_ = width;
  laidCache_ = &cache;
  lines_.clear();
  if (width >= 0) {
    lines_ = cache.WrapLines(text_, style, width);
  } else {
    size_t start = 0;
    while (true) {
      size_t nl = text_.find('\n', start);
      // Empty text gives one empty line, and a trailing newline gives an empty last line.
      lines_.push_back(text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  joined_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i) joined_ += '\n';
    joined_ += lines_[i];
  }
}

// The reference is to the cached vector, whose contents are replaced at the next re-layout.
const std::vector<std::string>& Text::lines() const {
  Layout();
  return lines_;
}

Vec2 Text::PreferredSize() const {
  TextStyle style = Style();
  // Measures the original text, not the wrapped lines, so the answer does not depend on the
  // current width.
  return UiSystem::Texts().Measure(text_, style) / PixelsPerUnit();
}

void Text::Draw(DrawList& dl) {
  if (text_.empty()) return;
  Layout();
  float ppu = PixelsPerUnit();
  Rect r = rectTransform()->rect();
  Vec2 anchor{r.x + r.width * AnchorFractionX(alignment_), r.yMax() - r.height * AnchorFractionFromTop(alignment_)};
  TextStyle style = Style();
  TextCache& cache = UiSystem::Texts();
  // Draw in pixel units of the canvas so the style's pixel size is the size on screen.
  dl.PushTransform(Affine2::Translate(anchor) * Affine2::Scale({1 / ppu, 1 / ppu}));
  Color c = color();
  // Drawn first so the glyphs cover it. Its alpha is multiplied by the text's, so both fade
  // together.
  if (shadowColor_.a > 0)
    cache.Draw(dl, joined_, shadowOffset_ * ppu, style, shadowColor_.WithAlpha(shadowColor_.a * c.a));
  cache.Draw(dl, joined_, {0, 0}, style, c);
  dl.PopTransform();
}

}  // namespace engine
