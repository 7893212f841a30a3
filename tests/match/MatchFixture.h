/*
 * Extends the fighter scene with match effects built anew for each test, and adds helpers that run
 * game time, look up a pool partition's storage and build an enemy with a chosen event id.
 */
#pragma once
// A headless fight scene with the shipped hit effects and health bars (content::BuildMatchEffects).
#include "../fighters/FighterFixture.h"
#include "content/Effects.h"
#include "fighters/EnemyAI.h"
#include "match/Pool.h"

class MatchWorld : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    fx = content::BuildMatchEffects();
  }
  void TearDown() override {
    FighterWorld::TearDown();
    engine::Time::SetTimeScale(1);
  }

  // Frames until that much game time has passed.
  void RunGameSeconds(double s) {
    // The end is measured in game time, so slow motion costs more frames; the guard ends the loop
    // after 100000 frames if the clock stands still.
    double until = engine::Time::time() + s;
    for (int guard = 0; engine::Time::time() < until && guard < 100000; ++guard) rt.Frame();
  }
  engine::Transform* Holder(int partition) const {
    return fx.pool->partitions[static_cast<size_t>(partition)].storage.Get();
  }

  brawlix::EnemyAI* MakeEnemy(brawlix::EventID id, engine::Vec2 at = {0, 0}) {
    engine::BuildScope scope;
    auto* go = content::BuildEnemy(nullptr, brawlix::StickmanSkin::Classic);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* e = go->GetComponent<brawlix::EnemyAI>();
    e->postEventID = id;
    return e;
  }

  content::MatchEffects fx;
};
