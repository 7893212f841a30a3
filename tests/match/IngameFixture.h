#pragma once
// The shipped "Ingame" scene around a level the test writes, stepped headless: what the level
// flow and the win screen's tests share.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Ingame.h"
#include "content/JsonExtension.h"
#include "content/MenuScene.h"
#include "content/RunSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "fighters/Player.h"
#include "match/LevelController.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"

class IngameLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    engine::Prefs::UseMemory();
    content::Settings() = content::RunSettings{};
    // These play the menus and fights themselves, past the first-run tutorial.
    content::Settings().tutorialDone = true;
    content::RegisterIngame();
    content::RegisterMenuScenes();
  }
  void TearDown() override {
    brawlix::LevelController::LoadLevelJson(nullptr, nullptr);
    brawlix::LevelController::currentMode = brawlix::GameMode::Story;
    brawlix::Player::instance = nullptr;
    engine::Time::SetTimeScale(1);
  }

  // The next story fight: a level of the first chapter with these waves and no traps (no waves:
  // won as soon as it starts).
  static void UseLevel(std::vector<brawlix::EnemyWave> waves) {
    auto chapter = std::make_shared<brawlix::Chapter>(*content::GetChapter(1));
    chapter->levels.resize(2);
    chapter->levels[0].enemyWaves = std::move(waves);
    chapter->levels[0].traps.clear();
    brawlix::LevelController::LoadLevelJson(std::shared_ptr<const brawlix::Level>(chapter, &chapter->levels[0]),
                                            chapter);
    brawlix::LevelController::currentMode = brawlix::GameMode::Story;
  }
  // Loads the scene and runs its first frame.
  void LoadIngame() {
    engine::SceneManager::LoadScene("Ingame");
    rt.Frame();
    level = brawlix::LevelController::Instance();
  }

  brawlix::UIScreen* Screen(brawlix::IngameScreenName n) const {
    return brawlix::UIScreenManager::Instance()->GetScreen(n);
  }
  bool Shown(brawlix::IngameScreenName n) const { return Screen(n) && Screen(n)->IsOpen(); }

  engine::Runtime rt;
  brawlix::LevelController* level = nullptr;
};
