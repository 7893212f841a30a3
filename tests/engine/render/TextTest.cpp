/*
 * Checks text from measuring to the submitted triangles, and the clip rectangles of the draw list.
 * TextCache lays out strings and rasters glyphs into atlas pages, and TextMesh draws through the
 * render system's cache at its projected pixel size. The caching tests read running counters
 * before and after some work and compare the difference, so what was drawn earlier in the same
 * test matters. The others compare measured sizes with each other or with the recorded vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMesh.h"

namespace engine::test {
namespace {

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
  // Without fonts the counts below would mean nothing, so the test stops here.
  ASSERT_TRUE(system->textCache().fontsAvailable());
  auto* a = Label("-12", {0, 0, 0});
  // Both labels lie at z = 0, the same depth from the camera, so they project to the same pixel
  // size and can share glyphs and layout.
  Label("-12", {5, 5, 0});
  rt.Frame();
  auto first = system->textCache().stats();
  int uploads = null->textureUpdates(), textures = null->texturesCreated();
  EXPECT_EQ(first.glyphsRasterized, 3);
  EXPECT_EQ(first.layoutsBuilt, 1) << "two labels with the same text share a layout";
  rt.RunFrames(30);
  auto later = system->textCache().stats();
  EXPECT_EQ(later.glyphsRasterized, first.glyphsRasterized);
  EXPECT_EQ(later.layoutsBuilt, first.layoutsBuilt);
  // An upload is needed only when the atlas gains glyphs, so 30 unchanged frames add none.
  EXPECT_EQ(null->textureUpdates(), uploads);
  EXPECT_EQ(null->texturesCreated(), textures);

  a->text = "-21";  // new string, known glyphs
  rt.Frame();
  EXPECT_EQ(system->textCache().stats().glyphsRasterized, first.glyphsRasterized);
  // The layout belongs to the whole string, the glyphs to single characters, so reordering the
  // digits costs one layout and no rastering.
  EXPECT_EQ(system->textCache().stats().layoutsBuilt, first.layoutsBuilt + 1);

  // All text of the frame comes from one atlas texture.
  std::set<TextureId> pages;
  for (const auto& t : null->triangles())
    if (t.texture) pages.insert(t.texture);
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(TextTest, AGrowingNumberRastersAFewSizesNotEveryPixelSize) {
  TextCache& tc = system->textCache();
  DrawList dl;
  TextStyle style;
  // Returns how many glyphs one sweep of sizes adds. The string has three different glyphs, so
  // each new raster size costs 3: the first sweep makes 441 draws but may use at most 20 sizes,
  // and the second must use all 11 from 10 to 20.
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
  EXPECT_NEAR(big.x, 2 * w.x, 3);
  EXPECT_NEAR(big.y, 2 * w.y, 3);
  Vec2 two = tc.Measure("WWW\nW", FontStyle::Normal, 20);
  // The width is that of the widest line, so a shorter second line leaves it unchanged.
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

TEST_F(TextTest, MeasuresWithoutARenderer) {
  // Built without a renderer, so measuring has to work from the fonts alone and agree with the
  // cache that has one.
  TextCache headless;
  EXPECT_NEAR(headless.Measure("Hello", FontStyle::Normal, 24).x,
              system->textCache().Measure("Hello", FontStyle::Normal, 24).x, 0.01f);
}

TEST_F(TextTest, TextMeshSitsOnItsAnchorAtTheProjectedSize) {
  auto* tm = Label("HELLO", {4, -3, 0});
  rt.Frame();
  // The box starts inside out, so the first vertex sets all four sides.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& t : null->triangles())
    for (const auto& v : t.v) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
  Vec3 anchor = camera->WorldToScreenPoint({4, -3, 0});
  // The em height in world units times the pixels per unit at the label's depth gives the font
  // size on screen.
  float px = tm->worldEmSize() * camera->PixelsPerUnitAt({4, -3, 0});
  Vec2 size = system->textCache().Measure("HELLO", FontStyle::Normal, px);
  EXPECT_NEAR((x0 + x1) / 2, anchor.x, 2);
  // Screen points count y from the bottom and vertices from the top, hence the flip by the view
  // height of 720.
  EXPECT_NEAR(720 - (y0 + y1) / 2, anchor.y, px * 0.3f) << "vertically centred (ink, not line box)";
  EXPECT_NEAR(x1 - x0, size.x, px * 0.2f);

  // With this anchor the text begins at the point instead of being centred on it, so only the left
  // edge is compared.
  tm->anchor = TextAnchor::MiddleLeft;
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
  // Popping goes back to the outer rectangle, not to no clipping.
  dl.FillRect({60, 15, 10, 10}, Color::White());
  dl.PopClipRect();
  dl.FillRect({0, 0, 10, 10}, Color::White());
  // These fills are small enough to share a command; each change of clip is what starts a new one.
  ASSERT_EQ(dl.commands().size(), 4u);
  EXPECT_FALSE(dl.commands()[0].clipped);
  const DrawCommand& c = dl.commands()[1];
  // The clip is 120 - 50 = 70 wide. Its lower edge at y = 30 becomes row 100 - 30 = 70, and its
  // height is 30 - 10 = 20.
  EXPECT_TRUE(c.clipped);
  EXPECT_EQ(c.clipX, 50);
  EXPECT_EQ(c.clipW, 70);
  EXPECT_EQ(c.clipY, 100 - 30) << "target rows count from the top";
  EXPECT_EQ(c.clipH, 20);
  EXPECT_EQ(dl.commands()[2].clipX, 20);
  EXPECT_EQ(dl.commands()[2].clipW, 100);
  // The outer rectangle spans y 10 to 60, so its first row is 100 - 60 = 40.
  EXPECT_EQ(dl.commands()[2].clipY, 40);
  EXPECT_FALSE(dl.commands()[3].clipped);
}

}  // namespace
}  // namespace engine::test
