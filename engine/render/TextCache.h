#pragma once
// Fonts, glyph textures and text layout. DejaVu Sans (regular and bold) through FreeType: hinted
// whole-pixel advances and the fonts' kerning table, no shaping (the game's text needs none). Each
// glyph is rasterised once per pixel size into a shared atlas texture and laid-out strings are
// cached by (font, size, text), so unchanged text costs no rasterisation or layout per frame and
// all text of a frame draws from one texture. Measurement works without a renderer (the UI lays
// out with it in headless runs).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

namespace engine {

class DrawList;
class Renderer;
using TextureId = std::uint32_t;

class TextCache {
 public:
  // Without a renderer the cache measures but draws nothing.
  explicit TextCache(Renderer* renderer = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Folder searched first for DejaVuSans.ttf and DejaVuSans-Bold.ttf (the app passes the assets'
  // fonts folder); then <executable dir>/assets/fonts, then the system's DejaVu folder.
  static void SetFontDirectory(std::string dir);
  static std::vector<std::string> FontSearchPath();
  // False when the font files could not be found (logged once); text then measures roughly and
  // draws nothing.
  bool fontsAvailable();

  float LineHeight(FontStyle font, float pixelSize);
  // Width of the widest line and height of all lines, in pixels.
  Vec2 Measure(std::string_view text, FontStyle font, float pixelSize, float lineSpacing = 1);
  Vec2 Measure(std::string_view text, const TextStyle& style) {
    return Measure(text, style.font, style.pixelSize, style.lineSpacing);
  }
  // Breaks text into lines no wider than maxWidth at spaces (a longer word keeps its own line).
  std::vector<std::string> WrapLines(std::string_view text, const TextStyle& style, float maxWidth);

  // Appends the text's glyph quads; position is the style's anchor point in the list's current
  // coordinates.
  void Draw(DrawList& list, std::string_view text, Vec2 position, const TextStyle& style, Color color);

  // A soft-edged white disc in the atlas at least 2 * radiusPixels across (from a short ladder of
  // sizes), for drawing many small circles as one textured quad each (particles). The disc's box
  // has a clear border: a disc of radius r takes a quad of half-size r * boxScale. False without
  // a renderer.
  struct Stamp {
    TextureId texture = 0;
    Rect uv;
    float boxScale = 1;
  };
  bool DiscStamp(float radiusPixels, Stamp& out);

  // Once per frame: ages cached layouts so strings no longer shown are dropped eventually.
  void BeginFrame();

  struct Stats {
    int glyphsRasterized = 0;
    int layoutsBuilt = 0;
    int atlasPages = 0;
    int cachedLayouts = 0;
  };
  Stats stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
