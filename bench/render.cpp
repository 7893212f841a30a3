// Rendering cost of a busy fight frame, offscreen at 1280 x 720 with SDL's software renderer:
// 40 capsules (limbs), 8 particle bursts (blood) and 30 damage numbers.
//
// BM_Frame: one whole frame of the loop (particles advance, the frame is drawn and flushed).
// BM_SubmissionVsBareGeometry: our draw submission (collect, sort, map cached meshes, batch,
// SDL_RenderGeometry calls, flush) against handing the very same triangles to the same renderer
// in one bare SDL_RenderGeometry call; counters report both and their ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using namespace engine;

struct FightFrame {
  Runtime rt;
  RenderSystem* system = nullptr;
  OffscreenRenderer* out = nullptr;

  FightFrame() {
    auto r = std::make_unique<OffscreenRenderer>(1280, 720);
    out = r.get();
    system = rt.AddSystem(std::make_unique<RenderSystem>(std::move(r)));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -50});
    cam->AddComponent<Camera>()->fieldOfView = 30;

    Rng rng(7);
    for (int i = 0; i < 40; ++i) {
      GameObject* go = GameObject::Create("limb");
      go->transform()->SetPosition({rng.Range(-20.0f, 20.0f), rng.Range(-10.0f, 10.0f), 0});
      go->transform()->SetLocalEulerAngles({0, 0, rng.Range(0.0f, 360.0f)});
      auto* sr = go->AddComponent<SpriteRenderer>(Shape::Capsule({0.7f, 2.4f}));
      sr->color = Color::Hex(i % 2 ? 0x263046 : 0xc0392b);
      sr->SetSortingOrder(i % 5);
    }
    for (int i = 0; i < 8; ++i) {
      GameObject* go = GameObject::Create("blood");
      go->transform()->SetPosition({rng.Range(-15.0f, 15.0f), rng.Range(-6.0f, 6.0f), 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->playOnAwake = false;
      ps->startLifetime = {1000, 1000};  // the burst stays in view for every frame measured
      ps->startSpeed = {1, 4};
      ps->drag = 0.5f;
      ps->startSize = {0.2f, 0.5f};
      ps->spread = 360;
      ps->startColor = Color::Hex(0xb3001b);
      ps->SetSortingOrder(10);
      ps->Emit(30);
    }
    for (int i = 0; i < 30; ++i) {
      GameObject* go = GameObject::Create("damage");
      go->transform()->SetPosition({rng.Range(-20.0f, 20.0f), rng.Range(-10.0f, 10.0f), 0});
      auto* tm = go->AddComponent<TextMesh>();
      tm->text = std::string(1, '-');
      tm->text += std::to_string(rng.Range(1, 60));
      tm->fontSize = 14;
      tm->fontStyle = FontStyle::Bold;
      tm->color = Color::Hex(0xff5e3a);
      tm->SetSortingOrder(20);
    }
    rt.RunFrames(3);  // warm the glyph atlas
  }
};

void BM_Frame(benchmark::State& state) {
  FightFrame f;
  for (auto _ : state) f.rt.Frame();
  state.counters["geometryCalls"] = f.out->lastFrameStats().geometryCalls;
  state.counters["triangles"] = f.out->lastFrameStats().triangles;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

void BM_SubmissionVsBareGeometry(benchmark::State& state) {
  FightFrame f;
  f.system->RenderNow();
  const DrawList& dl = f.system->lastDrawList();
  const std::vector<DrawVertex> vertices = dl.vertices();
  const std::vector<int> indices = dl.indices();
  SDL_Renderer* r = f.out->sdlRenderer();
  using Clock = std::chrono::steady_clock;
  double ours = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    f.system->RenderNow();
    auto t1 = Clock::now();
    SDL_SetRenderDrawColor(r, 30, 36, 48, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    SDL_RenderFlush(r);
    auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["bare_ms"] = bare / n * 1e3;
  state.counters["ratio"] = ours / bare;
  state.counters["geometryCalls"] = f.out->lastFrameStats().geometryCalls;
  state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
BENCHMARK(BM_SubmissionVsBareGeometry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
