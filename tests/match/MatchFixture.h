#pragma once
// A headless fight scene with the shipped hit effects and health bars (content::BuildMatchEffects).
#include <gtest/gtest.h>

#include "content/Effects.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "fighters/EnemyAI.h"
#include "fighters/Player.h"
#include "foundation/EventDispatcher.h"
#include "match/Pool.h"

class MatchWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    content::SetupGameLayers();
    engine::Time::SetFixedDeltaTime(0.006f);
    bus = engine::GameObject::Create("bus")->AddComponent<brawlix::EventDispatcher>();
    fx = content::BuildMatchEffects();
  }
  void TearDown() override {
    brawlix::Player::instance = nullptr;
    engine::Time::SetTimeScale(1);
  }

  // Frames until that much game time has passed.
  void RunGameSeconds(double s) {
    double until = engine::Time::time() + s;
    for (int guard = 0; engine::Time::time() < until && guard < 100000; ++guard) rt.Frame();
  }
  engine::Transform* Holder(int partition) const {
    return fx.pool->partitions[static_cast<size_t>(partition)].storage.Get();
  }

  brawlix::EnemyAI* MakeEnemy(brawlix::EventID id, engine::Vec2 at = {0, 0}) {
    engine::BuildScope scope;
    auto* go = content::BuildEnemy(nullptr, brawlix::StickmanSkin::Default);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* e = go->GetComponent<brawlix::EnemyAI>();
    e->postEventID = id;
    return e;
  }
  brawlix::Player* MakePlayer() {
    engine::BuildScope scope;
    return content::BuildPlayer(nullptr, brawlix::StickmanSkin::Default)->GetComponent<brawlix::Player>();
  }

  engine::Runtime rt;
  brawlix::EventDispatcher* bus = nullptr;
  content::MatchEffects fx;
};
