#pragma once
// The game's own scenes headless at the window size players see, with taps and drags through
// the real event system at the middle of an object, as a finger would land.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/RunSettings.h"
#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Player.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"

class MenuWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    auto b = std::make_unique<engine::NullAudioBackend>();
    audio = b.get();
    engine::Audio::SetBackend(std::move(b));
    rt.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::Camera::SetViewSize(1280, 720);
    content::RegisterAll();
    // A fresh profile meets the tutorial first; these tests start in the plain menu.
    content::Settings().tutorialDone = true;
    engine::SceneManager::sceneLoaded() += loadCounter_;
  }
  void TearDown() override {
    content::Settings().tutorialDone = false;
    engine::SceneManager::sceneLoaded() -= loadCounter_;
    engine::Time::SetTimeScale(1);
    engine::Audio::SetBackend(nullptr);
  }

  void LoadMenu() {
    engine::SceneManager::LoadScene("Menu");
    rt.RunSeconds(1.0);
  }
  // Frames until a new load of the scene of that name has completed, at most `seconds`.
  bool RunUntilScene(const std::string& name, double seconds = 3) {
    // Only loads after this point count, so waiting for "Menu" while already in the menu does not
    // succeed at once.
    int before = loads_;
    // Time is counted in steps of 1/60, so the default 3 seconds allow about 180 frames.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      rt.Frame();
      auto* s = engine::SceneManager::GetActiveScene();
      if (loads_ > before && s && s->name() == name) return true;
    }
    return false;
  }

  // Searches the active scene before the persistent one and skips roots that are being destroyed.
  // If a root of the right name lacks the child, the search goes on to the next; null means that
  // nothing matched.
  static engine::GameObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (engine::Scene* s : {engine::SceneManager::GetActiveScene(), engine::SceneManager::DontDestroyScene()})
      for (engine::GameObject* r : s->roots())
        if (r->name() == root && !r->IsDestroying()) {
          if (slash == std::string::npos) return r;
          if (engine::Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
    return nullptr;
  }
  // `go` must not be null and must have a RectTransform.
  static engine::Vec2 Middle(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->GetWorldRect().center();
  }
  // Press and release a frame apart.
  void Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    // Ends Tap without touching anything when the path does not exist, and names the path in the
    // failure.
    ASSERT_NE(go, nullptr) << path;
    TapAt(Middle(go));
  }
  void TapAt(engine::Vec2 p) {
    engine::EventSystem::current()->InjectPointerDown(0, p);
    rt.Frame();
    engine::EventSystem::current()->InjectPointerUp(0, p);
    rt.Frame();
  }
  // A drag of `moves` equal steps of `step` pixels, one step a frame.
  void Drag(engine::Vec2 from, engine::Vec2 step, int moves) {
    auto* es = engine::EventSystem::current();
    es->InjectPointerDown(0, from);
    rt.Frame();
    engine::Vec2 p = from;
    for (int i = 0; i < moves; ++i) {
      p += step;
      es->InjectPointerMove(0, p);
      rt.Frame();
    }
    es->InjectPointerUp(0, p);
    rt.Frame();
  }

  static brawlix::UIScreenManager* Screens() { return brawlix::UIScreenManager::Instance(); }
  static std::string Top() {
    // Reads as "" when there is no screen manager or no current screen.
    brawlix::UIScreen* s = Screens() ? Screens()->GetCurrent() : nullptr;
    return s ? s->gameObject()->name() : "";
  }

  engine::Runtime rt;
  engine::NullAudioBackend* audio = nullptr;

 private:
  int loads_ = 0;
  engine::Delegate<void(engine::Scene*)> loadCounter_{[this](engine::Scene*) { ++loads_; }};
};
