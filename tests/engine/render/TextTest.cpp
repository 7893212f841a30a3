/*
 * Checks how text is measured, cached, rasterised and placed, and how clip rectangles reach draw
 * commands. Some tests run whole frames through RenderFixture and inspect the triangles its
 * NullRenderer recorded; others call TextCache directly, with or without a renderer. Cache tests
 * compare counters before and after a step, so what was drawn earlier in the same test matters.
 * The tables pin exact sizes, positions and texel hashes, and a change to fonts, raster sizes or
 * upload order can break them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMesh.h"

namespace engine::test {
namespace {

// Adds a small label to the fixture's scene, where the main camera already stands.
class TextTest : public RenderFixture {
 protected:
  TextMesh* Label(const char* text, Vec3 at) {
    GameObject* go = GameObject::Create("label");
    go->transform()->SetPosition(at);
    auto* tm = go->AddComponent<TextMesh>();
    tm->text = text;
    tm->fontSize = 20;
    tm->characterSize = 0.1f;
    return tm;
  }
};

TEST_F(TextTest, UnchangedTextIsNeverRebuilt) {
  // Without fonts no glyphs would be made and the counts below would mean nothing.
  ASSERT_TRUE(system->textCache().fontsAvailable());
  auto* a = Label("-12", {0, 0, 0});
  Label("-12", {5, 5, 0});
  rt.Frame();
  auto first = system->textCache().stats();
  int uploads = null->textureUpdates(), textures = null->texturesCreated();
  // The two labels need just three glyphs between them: the minus sign, 1 and 2.
  EXPECT_EQ(first.glyphsRasterized, 3);
  EXPECT_EQ(first.layoutsBuilt, 1) << "two labels with the same text share a layout";
  // Thirty more frames of the same text must add no rasterising, layouts, uploads or textures,
  // which is why all four counters were saved after the first frame.
  rt.RunFrames(30);
  auto later = system->textCache().stats();
  EXPECT_EQ(later.glyphsRasterized, first.glyphsRasterized);
  EXPECT_EQ(later.layoutsBuilt, first.layoutsBuilt);
  EXPECT_EQ(null->textureUpdates(), uploads);
  EXPECT_EQ(null->texturesCreated(), textures);

  a->text = "-21";  // new string, known glyphs
  rt.Frame();
  EXPECT_EQ(system->textCache().stats().glyphsRasterized, first.glyphsRasterized);
  EXPECT_EQ(system->textCache().stats().layoutsBuilt, first.layoutsBuilt + 1);

  // All text of the frame comes from one atlas texture.
  std::set<TextureId> pages;
  // Untextured triangles have texture 0 and are skipped.
  for (const auto& t : null->triangles())
    if (t.texture) pages.insert(t.texture);
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(TextTest, AGrowingNumberRastersAFewSizesNotEveryPixelSize) {
  TextCache& tc = system->textCache();
  DrawList dl;
  TextStyle style;
  // Returns only the glyphs added by this sweep, since the cache's counter runs on across calls.
  // Both steps used, 0.5 and 1, are exact in floats, so the end size is included.
  auto rasterizedFor = [&](float from, float to, float step) {
    int before = tc.stats().glyphsRasterized;
    for (float px = from; px <= to; px += step) {
      style.pixelSize = px;
      tc.Draw(dl, "-87", {0, 0}, style, Color{1, 1, 1, 1});
    }
    return tc.stats().glyphsRasterized - before;
  };
  // A damage number popping from 30 to 250 px as its tween scales it: a few sizes, not 220.
  EXPECT_LE(rasterizedFor(30, 250, 0.5f), 3 * 20);
  EXPECT_LE(tc.stats().atlasPages, 2);
  // Small text keeps every whole pixel size, so it stays crisp.
  EXPECT_EQ(rasterizedFor(10, 20, 1), 3 * 11);
}

TEST_F(TextTest, MeasurementScalesWithSizeAndLines) {
  TextCache& tc = system->textCache();
  Vec2 w = tc.Measure("WWW", FontStyle::Normal, 20);
  Vec2 i = tc.Measure("iii", FontStyle::Normal, 20);
  EXPECT_GT(w.x, 2 * i.x);
  Vec2 big = tc.Measure("WWW", FontStyle::Normal, 40);
  // Text is not an exact multiple of itself at twice the size, because glyph metrics are rounded
  // at each raster size; hence the slack of 3 pixels.
  EXPECT_NEAR(big.x, 2 * w.x, 3);
  EXPECT_NEAR(big.y, 2 * w.y, 3);
  Vec2 two = tc.Measure("WWW\nW", FontStyle::Normal, 20);
  // The width is that of the longest line, so the short second line adds only height.
  EXPECT_FLOAT_EQ(two.x, w.x);
  EXPECT_NEAR(two.y, 2 * w.y, 1);
  EXPECT_GT(tc.Measure("WWW", FontStyle::Bold, 20).x, w.x);
  EXPECT_NEAR(tc.LineHeight(FontStyle::Normal, 20), w.y, 0.5f);

  TextStyle style;
  style.pixelSize = 20;
  auto lines = tc.WrapLines("the quick brown fox jumps over the lazy dog", style, 120);
  EXPECT_GT(lines.size(), 2u);
  for (const auto& l : lines) EXPECT_LE(tc.Measure(l, style).x, 120) << l;
}

// The game's kind of strings as the shipped fonts have always measured them: layouts and the spots
// where damage numbers land hang on these sizes, so font code must keep them to the pixel. Sizes
// cover whole-pixel raster sizes, the sixth-octave steps above 24 px and sizes scaled between two.
struct MeasuredText {
  const char* text;
  FontStyle font;
  float pixelSize;
  float width, height;
};
// Fractions come from scaling a nearby raster size. The 28 px entry fits a 27 px raster: 231 * 28
// / 27 = 239.5556 wide and 32 * 28 / 27 = 33.1852 high.
constexpr MeasuredText kMeasured[] = {
    {"Welcome to the tutorial", FontStyle::Normal, 20, 235, 24},
    {"Quit the game?", FontStyle::Bold, 28, 239.555557, 33.1851845},
    {"Reward stack is full!", FontStyle::Normal, 14, 142, 17},
    {"-87", FontStyle::Bold, 48, 86, 56},
    {"1,250", FontStyle::Bold, 96, 304, 112},
    {"Saving…", FontStyle::Normal, 18, 78, 21},
    {"Chapter 3 — Level 24", FontStyle::Bold, 24, 285, 28},
    {"AV To Wa Ty", FontStyle::Normal, 30, 178, 35},
    {"Go to shop?\nYou will lose 50", FontStyle::Normal, 16, 121, 38},
    {"WAVE 3/10", FontStyle::Bold, 11, 70, 13},
    {"Ü é ç €", FontStyle::Normal, 22, 77, 26},
    {"x", FontStyle::Normal, 7, 4, 9},
    {"Play", FontStyle::Bold, 150, 355.263153, 174.671051},
};

TEST_F(TextTest, GameStringsMeasureAsTheyAlwaysHave) {
  TextCache headless;
  ASSERT_TRUE(headless.fontsAvailable());
  for (const MeasuredText& m : kMeasured) {
    Vec2 size = headless.Measure(m.text, m.font, m.pixelSize);
    EXPECT_FLOAT_EQ(size.x, m.width) << m.text << " at " << m.pixelSize;
    EXPECT_FLOAT_EQ(size.y, m.height) << m.text << " at " << m.pixelSize;
  }
  struct Line {
    FontStyle font;
    float pixelSize, height;
  };
  // Line heights scale the same way: 33.5 px fits a 34 px raster with 40 px lines, 40 * 33.5 / 34
  // = 39.4118.
  for (const Line& l : {Line{FontStyle::Normal, 12, 14}, Line{FontStyle::Bold, 20, 24},
                        Line{FontStyle::Normal, 33.5, 39.4117661}, Line{FontStyle::Bold, 64, 74.6666641}}) {
    EXPECT_FLOAT_EQ(headless.LineHeight(l.font, l.pixelSize), l.height) << l.pixelSize;
  }
}

// Remembers a hash of every texel uploaded, so a change in how glyphs are rasterised shows.
class HashingRenderer : public NullRenderer {
 public:
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override {
    // The base call keeps the recording renderer's own behaviour while the hash is added on top.
    NullRenderer::UpdateTexture(texture, x, y, w, h, argb, pitch);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        // The pitch is in bytes, so a quarter of it is the row length in texels; only the w texels
        // of each row count, not what lies past them. Multiplying after each XOR makes the result
        // depend on order, so uploading the same glyphs in another sequence also changes the hash.
        hash ^= argb[row * (pitch / 4) + col];
        hash *= 1099511628211ull;
      }
  }
  std::uint64_t hash = 1469598103934665603ull;
};

TEST_F(TextTest, GlyphsLandAndLookAsTheyAlwaysHave) {
  struct Case {
    const char* text;
    FontStyle font;
    float pixelSize;
    float left, top, right, bottom;  // ink box of the drawn quads in target pixels (y down)
    int quads;
    std::uint64_t texels;
  };
  // Quads count visible characters, not bytes: 14 characters with two spaces give 12, and the
  // ellipsis, three bytes in UTF-8, gives one of the 7 in its string.
  const Case cases[] = {
      {"-87", FontStyle::Bold, 48, 102, 429, 183, 466, 3, 0xb0a7bc14902237e9ull},
      {"Ag", FontStyle::Normal, 20, 100, 424, 125, 443, 2, 0xdb79ef5ac5a177ebull},
      {"Quit the game?", FontStyle::Bold, 28, 101.037041, 425.185181, 337.481476, 453.185181, 12,
       0x245f9fce23457681ull},
      {"Saving…", FontStyle::Normal, 13, 100, 423, 156, 436, 7, 0x68b678d8b3037aa7ull},
      {"Wave 3/10\nKnockout!", FontStyle::Normal, 16, 100, 423, 184, 454, 17, 0x6bf6b6451530b02full},
      {"ÂÉ", FontStyle::Normal, 24, 100, 421, 130, 443, 2, 0xd596032be6e327a5ull},
  };
  for (const Case& c : cases) {
    // A new renderer and cache for each case, so the hash covers just this string's glyphs and
    // nothing is already cached.
    HashingRenderer renderer;
    TextCache tc(&renderer);
    DrawList dl;
    dl.Reset(1280, 720);
    TextStyle style;
    style.font = c.font;
    style.pixelSize = c.pixelSize;
    style.anchor = TextAnchor::UpperLeft;
    style.alignment = TextAlignment::Left;
    // Screen y = 300 in a 720 high target is row 420 from the top, so with the upper left anchor
    // the ink starts a little below that, at 429 for the first case.
    tc.Draw(dl, c.text, {100, 300}, style, Color::White());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Starting from huge opposite bounds, the box shrinks onto the vertices; if nothing was drawn
    // the bounds stay at 1e9 and the checks fail.
    for (const DrawVertex& v : dl.vertices()) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
    EXPECT_FLOAT_EQ(x0, c.left) << c.text;
    EXPECT_FLOAT_EQ(y0, c.top) << c.text;
    EXPECT_FLOAT_EQ(x1, c.right) << c.text;
    EXPECT_FLOAT_EQ(y1, c.bottom) << c.text;
    EXPECT_EQ(static_cast<int>(dl.vertices().size() / 4), c.quads) << c.text;
    EXPECT_EQ(renderer.hash, c.texels) << c.text << ": the glyphs raster as before";
  }
}

TEST_F(TextTest, MeasuresWithoutARenderer) {
  // A cache built with no renderer must lay text out just as the fixture's does.
  TextCache headless;
  EXPECT_NEAR(headless.Measure("Hello", FontStyle::Normal, 24).x,
              system->textCache().Measure("Hello", FontStyle::Normal, 24).x, 0.01f);
}

TEST_F(TextTest, TextMeshSitsOnItsAnchorAtTheProjectedSize) {
  auto* tm = Label("HELLO", {4, -3, 0});
  rt.Frame();
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& t : null->triangles())
    for (const auto& v : t.v) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
  Vec3 anchor = camera->WorldToScreenPoint({4, -3, 0});
  // The em size in world units times the pixels per unit at the label's depth gives the size the
  // text is drawn at.
  float px = tm->worldEmSize() * camera->PixelsPerUnitAt({4, -3, 0});
  Vec2 size = system->textCache().Measure("HELLO", FontStyle::Normal, px);
  EXPECT_NEAR((x0 + x1) / 2, anchor.x, 2);
  // Recorded triangles count y down and screen points count it up, hence 720 minus the middle.
  EXPECT_NEAR(720 - (y0 + y1) / 2, anchor.y, px * 0.3f) << "vertically centred (ink, not line box)";
  EXPECT_NEAR(x1 - x0, size.x, px * 0.2f);

  tm->anchor = TextAnchor::MiddleLeft;
  // Relies on triangles() holding the latest frame alone: leftovers from the centred text would
  // start about half its width to the left of the anchor.
  rt.Frame();
  float left = 1e9f;
  for (const auto& t : null->triangles())
    for (const auto& v : t.v) left = std::min(left, v.x);
  EXPECT_NEAR(left, anchor.x, px * 0.15f);
}

TEST_F(TextTest, ClipRectsTravelWithTheirCommands) {
  DrawList dl;
  dl.Reset(200, 100);
  dl.FillRect({0, 0, 10, 10}, Color::White());
  dl.PushClipRect({20, 10, 100, 50});
  dl.PushClipRect({50, 0, 200, 30});  // intersected: x 50..120, y 10..30
  dl.FillRect({60, 15, 10, 10}, Color::Red());
  dl.PopClipRect();
  dl.FillRect({60, 15, 10, 10}, Color::White());
  dl.PopClipRect();
  dl.FillRect({0, 0, 10, 10}, Color::White());
  // A new clip starts a new command, as does returning to an old one. Nothing is drawn between the
  // two pushes, so the outer rectangle gets no command until the inner one is popped.
  ASSERT_EQ(dl.commands().size(), 4u);
  EXPECT_FALSE(dl.commands()[0].clipped);
  const DrawCommand& c = dl.commands()[1];
  EXPECT_TRUE(c.clipped);
  EXPECT_EQ(c.clipX, 50);
  EXPECT_EQ(c.clipW, 70);
  EXPECT_EQ(c.clipY, 100 - 30) << "target rows count from the top";
  EXPECT_EQ(c.clipH, 20);
  // After the pop the outer rectangle applies again, whole. It reaches up to y = 10 + 50 = 60,
  // which is row 100 - 60 = 40 from the top.
  EXPECT_EQ(dl.commands()[2].clipX, 20);
  EXPECT_EQ(dl.commands()[2].clipW, 100);
  EXPECT_EQ(dl.commands()[2].clipY, 40);
  EXPECT_FALSE(dl.commands()[3].clipped);
}

}  // namespace
}  // namespace engine::test
