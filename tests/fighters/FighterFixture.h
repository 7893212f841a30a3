#pragma once
// A headless world with the game's layers and one fighter built from the shipped templates.
#include <gtest/gtest.h>

#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "foundation/EventDispatcher.h"

class FighterWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    content::SetupGameLayers();
    engine::Time::SetFixedDeltaTime(0.006f);
    bus = engine::GameObject::Create("bus")->AddComponent<brawlix::EventDispatcher>();
  }
  void TearDown() override { brawlix::Player::instance = nullptr; }

  brawlix::Player* MakePlayer(engine::Vec2 at = {0, 0}) {
    engine::BuildScope scope;
    auto* go = content::BuildPlayer(nullptr, brawlix::StickmanSkin::Default);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go->GetComponent<brawlix::Player>();
  }

  engine::Runtime rt;
  brawlix::EventDispatcher* bus = nullptr;
};
