/*
 * Draws small canvases into an offscreen frame and checks single pixels or text-cache counters
 * afterwards. Each test builds its objects under the fixture's canvas, runs a frame on the
 * runtime, then reads colours back with At and compares them with Near. The render system takes
 * over the renderer, while a raw pointer taken beforehand serves the reading. A pixel shows a
 * change only once another frame has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A 960 x 540 offscreen frame: canvas units are two screen pixels.
struct DrawTest : ::testing::Test {
  Runtime rt;
  OffscreenRenderer* target = nullptr;
  RenderSystem* render = nullptr;
  Canvas* canvas = nullptr;

  DrawTest() {
    auto off = std::make_unique<OffscreenRenderer>(960, 540);
    target = off.get();
    render = rt.AddSystem(std::make_unique<RenderSystem>(std::move(off)));
    render->clearColor = Color::Black();
    canvas = Canvas::Create("Canvas");
  }
  RectTransform* Box(Transform* parent, Vec2 centre, Vec2 size, Color c) {
    auto* rt = RectTransform::Create("box", parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    rt->gameObject()->AddComponent<Image>()->SetColor(c);
    return rt;
  }
  // The pixel at a canvas point (canvas centre is 0, 0).
  Color At(Vec2 canvasPoint) const {
    // Half a pixel per canvas unit around the frame's middle: canvas (-500, 0) reads pixel (230,
    // 270). Points have to stay inside ±960 by ±540 to land in the frame.
    return target->ReadPixel(static_cast<int>(480 + canvasPoint.x * 0.5f), static_cast<int>(270 + canvasPoint.y * 0.5f));
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
  }
};

TEST_F(DrawTest, MasksClipCanvasesStackByOrderAndFadedGroupsVanish) {
  ASSERT_TRUE(target->valid());
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f) << "960 x 540 against the 1920 x 1080 reference";
  auto* view = Box(canvas->transform(), {-500, 0}, {300, 300}, Color::Black());
  view->gameObject()->AddComponent<RectMask2D>();
  // Unmasked, the bar would span -900 to -100; the mask spans -650 to -350. The probe at -300 is
  // thus on the bar but outside the mask, where only the clear colour can show.
  Box(view->transform(), {0, 0}, {800, 100}, Color::Red());

  Canvas* over = Canvas::Create("Over");
  over->SetSortingOrder(1);
  // Blue covers 200 to 400 across and green 100 to 500, so 300 tests the stacking and 450 finds
  // green beyond blue's edge.
  Box(over->transform(), {300, 0}, {200, 200}, Color{0, 0, 1});
  Box(canvas->transform(), {300, 0}, {400, 400}, Color{0, 1, 0});  // later, but on the lower canvas

  auto* faded = Box(canvas->transform(), {0, 300}, {200, 100}, Color::White());
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  rt.Frame();

  EXPECT_TRUE(Near(At({-500, 0}), Color::Red()));
  EXPECT_TRUE(Near(At({-500 + 200, 0}), Color::Black())) << "the red bar is cut at the mask's edge";
  EXPECT_TRUE(Near(At({300, 0}), Color{0, 0, 1})) << "the higher-order canvas draws on top";
  EXPECT_TRUE(Near(At({300 + 150, 0}), Color{0, 1, 0}));
  EXPECT_TRUE(Near(At({0, 300}), Color::Black())) << "alpha 0 group draws nothing";
}

TEST_F(DrawTest, RadialFillSweepsClockwiseFromItsOrigin) {
  auto* disc = Box(canvas->transform(), {0, 0}, {400, 400}, Color::White());
  auto* img = disc->GetComponent<Image>();
  img->SetShape(Image::Shape::Ellipse);
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Radial360);
  img->SetFillOrigin(Image::FromTop);
  // A quarter is 90 degrees from the top. The probe (80, 80) lies at 45 degrees and about 113
  // units out, well inside the radius of 200.
  img->SetFillAmount(0.25f);
  rt.Frame();
  EXPECT_TRUE(Near(At({80, 80}), Color::White())) << "the quarter after twelve o'clock";
  EXPECT_TRUE(Near(At({-80, 80}), Color::Black()));
  EXPECT_TRUE(Near(At({80, -80}), Color::Black()));

  img->SetFillClockwise(false);
  // 0.6 is 216 degrees, now counted leftwards from the top: (-80, -80) sits at 135 and is filled,
  // (80, -80) at 225 and is not.
  img->SetFillAmount(0.6f);
  rt.Frame();
  EXPECT_TRUE(Near(At({-80, 80}), Color::White())) << "counter-clockwise goes left first";
  EXPECT_TRUE(Near(At({-80, -80}), Color::White()));
  EXPECT_TRUE(Near(At({80, -80}), Color::Black())) << "216 degrees from twelve ends before half past four";
  EXPECT_TRUE(Near(At({80, 80}), Color::Black()));
}

TEST_F(DrawTest, UnchangedTextIsNotRasterisedAgainAndWrapsToItsWidth) {
  auto* label = RectTransform::Create("label", canvas->transform());
  label->SetSizeDelta({300, 200});
  Text* text = label->gameObject()->AddComponent<Text>();
  text->SetText("Swipe left to see the next page of weapons");
  text->SetFontSize(40);
  rt.Frame();
  ASSERT_TRUE(render->textCache().fontsAvailable());
  // A copy of the counters, so later frames cannot change the values compared against.
  auto first = render->textCache().stats();
  EXPECT_GT(first.glyphsRasterized, 0);
  rt.RunFrames(5);
  auto later = render->textCache().stats();
  EXPECT_EQ(later.glyphsRasterized, first.glyphsRasterized);
  EXPECT_EQ(later.layoutsBuilt, first.layoutsBuilt) << "no layout work for an unchanged label";

  // Lines are measured at size 20, the font size 40 times the 0.5 canvas scale, against 300 * 0.5
  // = 150 pixels plus half a pixel of slack.
  const auto& lines = text->lines();
  ASSERT_GT(lines.size(), 2u);
  for (const auto& l : lines)
    EXPECT_LE(render->textCache().Measure(l, FontStyle::Normal, 20).x, 150.5f) << l << " fits 300 units at half scale";
  // No frame runs between this and the check, so lines() itself has to answer for the new width.
  label->SetSizeDelta({3000, 200});
  EXPECT_EQ(text->lines().size(), 1u) << "re-broken when the width changes";
}

}  // namespace
