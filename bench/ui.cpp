// UI frame cost: 300 widgets (30 of them texts) in 30 panels placed by a grid layout, laid out
// and drawn into a DrawList for a 1280 x 720 offscreen target. Target: under 2 ms per frame.
//   BM_UiLayoutAndDraw        layout groups, rectangles and the UI's geometry (the UI's own work)
//   BM_UiLayoutAndDrawLive    the same with one label and one fill changing every frame
//   BM_UiFrameOffscreen       a whole frame through SDL's software rasteriser, for scale
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace engine;

// Builds the widget tree that all three UI benchmarks share. rt owns the render system, which owns
// the renderer; the other members only point at objects made here and are not deleted by this
// struct.
struct Screen {
  Runtime rt;
  OffscreenRenderer* target = nullptr;
  RenderSystem* render = nullptr;
  Image* fill = nullptr;
  Text* label = nullptr;

  Screen() {
    auto off = std::make_unique<OffscreenRenderer>(1280, 720);
    target = off.get();
    render = rt.AddSystem(std::make_unique<RenderSystem>(std::move(off)));
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* gridRt = RectTransform::Create("Grid", canvas->transform());
    gridRt->SetAnchors({0, 0}, {1, 1});
    gridRt->SetSizeDelta({-40, -40});
    auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
    // Six columns of 300 with gaps of 12 take 1860 units, and the 30 panels fill five rows, 998
    // units high.
    grid->cellSize = {300, 190};
    grid->spacing = {12, 12};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 6;
    int widgets = 0, texts = 0;
    // Each panel holds its background, eight shapes and a label: 10 widgets, so 300 in all.
    for (int p = 0; p < 30; ++p) {
      RectTransform* panel = RectTransform::Create("Panel", gridRt);
      auto* bg = panel->gameObject()->AddComponent<Image>();
      bg->SetRoundedRect(20);
      bg->SetColor(Color::Hex(0x263047));
      bg->SetShadow({0, -4}, 10, Color{0, 0, 0, 0.4f});
      ++widgets;
      for (int i = 0; i < 8; ++i) {
        RectTransform* w = RectTransform::Create("W", panel);
        w->SetAnchors({0, 1}, {0, 1});
        w->SetPivot({0, 1});
        w->SetSizeDelta({60, 40});
        // i % 4 is the column and i / 4 the row, measured from the panel's top left with y
        // pointing up: i = 5 lands at (82, -120). The last shape ends at (282, -160), inside the
        // 300 x 190 cell.
        w->SetAnchoredPosition({12.0f + 70.0f * static_cast<float>(i % 4), -60.0f - 60.0f * static_cast<float>(i / 4)});
        auto* img = w->gameObject()->AddComponent<Image>();
        img->SetColor(Color::Hex(i % 2 ? 0x4f8cff : 0xffae42));
        // i % 3 mixes three outlines: 0, 3 and 6 are rounded, 1, 4 and 7 are ellipses, 2 and 5
        // keep the default.
        if (i % 3 == 0) img->SetRoundedRect(12);
        if (i % 3 == 1) img->SetShape(Image::Shape::Ellipse);
        if (i == 7) {
          img->SetType(Image::Type::Filled);
          img->SetFillAmount(0.3f + 0.02f * static_cast<float>(p));
          if (!fill) fill = img;
        }
        ++widgets;
      }
      RectTransform* t = RectTransform::Create("Label", panel);
      t->SetAnchors({0, 1}, {1, 1});
      t->SetPivot({0.5f, 1});
      t->SetSizeDelta({-24, 44});
      t->SetAnchoredPosition({0, -8});
      auto* text = t->gameObject()->AddComponent<Text>();
      text->SetText("Panel " + std::to_string(p + 1) + " of thirty");
      text->SetFontSize(32);
      text->SetBold(p % 2 == 0);
      if (!label) label = text;
      ++widgets;
      ++texts;
    }
    // Stops the run if an edit to the loops changes the load, as timings would no longer compare.
    if (widgets != 300 || texts != 30) std::abort();
    rt.Frame();  // glyphs rasterised once
  }
};

// Layout must run before DrawAll, or the drawing would use stale rectangles. Reset comes first so
// a reused list does not gather geometry from earlier frames.
void DrawUi(Screen& s, DrawList& list) {
  list.Reset(1280, 720);
  list.SetTextCache(&s.render->textCache());
  Canvas::ForceUpdateCanvases();
  UiRenderer::DrawAll(list);
}

void BM_UiLayoutAndDraw(benchmark::State& state) {
  Screen s;
  DrawList list;
  for (auto _ : state) {
    DrawUi(s, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  // Still the last frame's geometry: the list is reset only at the start of the next DrawUi.
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
  state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDrawLive(benchmark::State& state) {
  Screen s;
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Steps through 0 to 0.99, so the amount differs from the previous frame each time; the label
    // cycles through a hundred strings likewise.
    s.fill->SetFillAmount(static_cast<float>(frame % 100) / 100.0f);
    s.label->SetText("Frame " + std::to_string(frame % 100));
    DrawUi(s, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_UiLayoutAndDrawLive)->Unit(benchmark::kMicrosecond);

void BM_UiFrameOffscreen(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.rt.Frame();
  state.counters["triangles"] = static_cast<double>(s.render->lastFrame().triangles);
}
BENCHMARK(BM_UiFrameOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
