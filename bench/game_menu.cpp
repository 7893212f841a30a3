// The menu's frame without the rasteriser: the "Menu" scene as the game starts it, and a paged
// level grid (three pages of fifteen level buttons in a masked, dragged scroll view, built from the
// menu's own widgets; it stands in for the level select until that screen is built).
//   BM_*Frame       one whole frame of the loop: input and pointer events (the pointer sweeps
//                   across the screen, pressing and dragging), UI layout, tweens, the draw list and
//                   its submission; mean CPU time per frame. Target: under 1 ms.
//   BM_*Submission  our draw submission (collect, sort, build the draw list, batch, the
//                   SDL_RenderGeometry calls) against one bare SDL_RenderGeometry of the very same
//                   triangles on the same renderer; counters give both and the ratio (target 1.5).
// The SDL renderer is SDL's software renderer on an offscreen window with its command batching on:
// SDL_RenderGeometry only takes the vertices into SDL's queue, and the queue is rasterised after
// each measured frame, outside the timing, so neither side pays the rasteriser.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/MenuWidgets.h"
#include "content/Scenes.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/AnimatedButton.h"

namespace {

using namespace engine;

double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

constexpr int kWidth = 1280, kHeight = 720;

// SDL's software renderer on an offscreen window, batching: frames end without flushing, and
// Rasterise() flushes the queue outside the measurement.
class SubmitOnlyRenderer : public Renderer {
 public:
  SubmitOnlyRenderer() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::abort();
    window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
    if (!renderer_) std::abort();
    // Drawn at 1/64 scale the queue still takes every vertex as before, but rasterising it after
    // the measurement fills hardly a pixel, so the benchmark runs in seconds.
    SDL_RenderSetScale(renderer_, 1.0f / 64, 1.0f / 64);
    backend_ = std::make_unique<SdlBackend>(renderer_, false);
  }
  ~SubmitOnlyRenderer() override {
    backend_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  int width() const override { return kWidth; }
  int height() const override { return kHeight; }
  // Lists are built as for the window's hardware renderer: no fills split off for the software
  // rasteriser's sake, which is the very cost left out here.
  bool isSoftware() const override { return false; }
  void BeginFrame(Color) override {
    current_ = {};
    backend_->InvalidateState();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  void Submit(const DrawList& list) override { backend_->Submit(list, current_); }
  void EndFrame() override { last_ = current_; }
  void Rasterise() { SDL_RenderFlush(renderer_); }
  TextureId CreateTexture(int w, int h) override { return backend_->CreateTexture(w, h); }
  void UpdateTexture(TextureId t, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override {
    backend_->UpdateTexture(t, x, y, w, h, argb, pitch);
  }
  void DestroyTexture(TextureId t) override { backend_->DestroyTexture(t); }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlBackend> backend_;
};

// Three pages of fifteen level buttons (number, three stars) in a masked horizontal scroll view,
// under a title bar.
void BuildLevelGrid(Scene&) {
  EventSystem::Ensure();
  BuildScope scope;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Canvas* canvas = Canvas::Create("Menu Canvas");
  RectTransform* panel = content::StretchNode("Select Level", canvas->transform());
  content::FillRect(panel, content::menu_colors::kInk);
  RectTransform* header = content::Node("Header", panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  content::FillRect(header, content::menu_colors::kPanel);
  content::AddLabel(content::StretchNode("Title", header->transform()), "Chapter 1", 64, content::menu_colors::kText,
                    TextAnchor::MiddleCenter, true);
  RectTransform* view = content::Node("Pages", panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-80, -160});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->vertical = false;
  RectTransform* pages = content::Node("Content", view->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* row = pages->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 0;
  scroll->content = pages;
  const float pageWidth = 1600;
  pages->SetSizeDelta({3 * pageWidth, 0});
  for (int p = 0; p < 3; ++p) {
    RectTransform* page = content::Node("Page", pages->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {pageWidth, 0});
    auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {240, 200};
    grid->spacing = {60, 40};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    for (int i = 0; i < 15; ++i) {
      const int level = p * 15 + i + 1;
      content::ButtonLook look;
      look.color = level <= 7 ? content::menu_colors::kBlue : content::menu_colors::kPanelLight;
      look.label = std::to_string(level);
      look.labelSize = 64;
      brawlix::AnimatedButton* b =
          content::MakeButton("Level", page->transform(), {0.5f, 0.5f}, {0, 0}, {240, 200}, look);
      for (int s = 0; s < 3; ++s) {
        RectTransform* star = content::Node("Star", b->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                            {-60.0f + 60.0f * static_cast<float>(s), 30}, {44, 44});
        content::FillRect(star, level <= 5 - s ? content::menu_colors::kGold : content::menu_colors::kInk, 22)
            ->SetRaycastTarget(false);
      }
    }
  }
}

struct Run {
  Runtime rt;
  SubmitOnlyRenderer* target = nullptr;
  RenderSystem* render = nullptr;
  long long frame = 0;

  explicit Run(const std::string& scene) {
    Prefs::UseMemory();
    rt.AddSystem(std::make_unique<InputSystem>());
    auto r = std::make_unique<SubmitOnlyRenderer>();
    target = r.get();
    render = rt.AddSystem(std::make_unique<RenderSystem>(std::move(r)));
    SceneManager::LoadScene(scene);
    for (int i = 0; i < 120; ++i) {  // the screen's entry tweens are over; glyphs are in the atlas
      Step();
      Rasterise();
    }
  }
  // One frame with the pointer sweeping across the screen; every second the finger goes down on
  // the left third and drags a page's width back and forth, so hovers, presses, drags and the
  // scroll view all run.
  void Step() {
    ++frame;
    const int phase = static_cast<int>(frame % 60);
    const float x = 200.0f + 880.0f * static_cast<float>(phase) / 60.0f;
    const Vec2 at{x, 300};
    if (phase == 0) Input::SimulateMouseButton(1, true, at);
    Input::SimulateMouseMove(at);
    if (phase == 40) Input::SimulateMouseButton(1, false, at);
    rt.Frame();
  }
  void Rasterise() { target->Rasterise(); }
};

void MeasureFrame(benchmark::State& state, const std::string& scene) {
  Run run(scene);
  double cpu = 0;
  for (auto _ : state) {
    const double c0 = CpuNow();
    run.Step();
    cpu += CpuNow() - c0;
    run.Rasterise();
  }
  state.counters["frame_mean_us"] = cpu / static_cast<double>(state.iterations()) * 1e6;
  state.counters["triangles"] = run.target->lastFrameStats().triangles;
  state.counters["geometryCalls"] = run.target->lastFrameStats().geometryCalls;
}

void MeasureSubmission(benchmark::State& state, const std::string& scene) {
  Run run(scene);
  run.render->RenderNow();
  const DrawList& dl = run.render->lastDrawList();
  const std::vector<DrawVertex> vertices = dl.vertices();
  const std::vector<int> indices = dl.indices();
  SDL_Renderer* r = run.target->sdl();
  double ours = 0, bare = 0;
  for (auto _ : state) {
    const double t0 = CpuNow();
    run.render->RenderNow();
    const double t1 = CpuNow();
    run.Rasterise();
    const double t2 = CpuNow();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    const double t3 = CpuNow();
    run.Rasterise();
    ours += t1 - t0;
    bare += t3 - t2;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours / n * 1e6;
  state.counters["bare_us"] = bare / n * 1e6;
  state.counters["ratio"] = bare > 0 ? ours / bare : 0;
  state.counters["triangles"] = static_cast<double>(indices.size() / 3);
  state.counters["geometryCalls"] = run.target->lastFrameStats().geometryCalls;
}

void BM_MenuFrame(benchmark::State& state) { MeasureFrame(state, "Menu"); }
void BM_MenuSubmission(benchmark::State& state) { MeasureSubmission(state, "Menu"); }
void BM_LevelGridFrame(benchmark::State& state) { MeasureFrame(state, "bench-level-grid"); }
void BM_LevelGridSubmission(benchmark::State& state) { MeasureSubmission(state, "bench-level-grid"); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_MenuSubmission)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_LevelGridFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_LevelGridSubmission)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
  Resources::SetAssetsRoot(BRAWLIX_BUILD_DIR "/assets");
  TextCache::SetFontDirectory(BRAWLIX_BUILD_DIR "/assets/fonts");
  content::RegisterAll();
  SceneManager::Register("bench-level-grid", BuildLevelGrid);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("targets: frame_mean_us < 1000, submission ratio <= 1.5\n");
  benchmark::Shutdown();
  return 0;
}
