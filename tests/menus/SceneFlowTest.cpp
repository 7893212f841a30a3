// The switches between "Menu" and "Ingame" on the game's own scenes: one carrier after every
// switch, one load for a double request, arrival tasks behind the mask, the ownership strings.
#include "MenuFixture.h"

#include <stdexcept>

#include "engine/core/Template.h"
#include "match/LevelController.h"
#include "menus/AsyncLoad.h"
#include "menus/GridItemEvent.h"
#include "menus/MenuController.h"
#include "menus/PopUpEvent.h"
#include "menus/Traveler.h"
#include "menus/UIScreenEvent.h"
#include "profile/PlayerPersistentData.h"

using brawlix::AsyncLoad;
using brawlix::MenuScreenName;
using brawlix::Traveler;
using brawlix::UIScreen;
using engine::GameObject;

namespace {

// Travels between the two real scenes and checks what survives each switch. SetUp leaves every
// test on a loaded menu; a test then taps a button or calls AsyncLoad, runs frames until the named
// scene is up and gives the arrival some more time before looking. State is read from the live
// singletons, which have to be fetched again where a switch replaces them. The two small grids
// further down stand in for chapter and level selection when a load must end on a given level.
class SceneFlow : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    LoadMenu();
  }
  // A failed ASSERT in a helper leaves only the helper. The calling test goes on and reports its
  // own failures too.
  void ToFight() {
    Tap("Menu Canvas/Main/Survival");
    ASSERT_TRUE(RunUntilScene("Ingame"));
    rt.RunSeconds(0.5);
  }
  void ToMenu() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    rt.RunSeconds(1);
  }
};

TEST_F(SceneFlow, MenuToFightAndBackKeepsOneCarrier) {
  EXPECT_EQ(Traveler::AliveCount(), 1);
  brawlix::Player* menuFighter = brawlix::Player::instance.Get();
  ASSERT_NE(menuFighter, nullptr);
  ToFight();
  EXPECT_EQ(Traveler::AliveCount(), 1);
  // The same pointer on both sides: going into the fight carries the fighter over instead of
  // making another.
  EXPECT_EQ(brawlix::Player::instance.Get(), menuFighter) << "the carrier brought the menu's fighter";
  EXPECT_EQ(brawlix::LevelController::currentMode, brawlix::GameMode::Survival);
  EXPECT_EQ(Find("Traveler/Menu Canvas"), nullptr) << "the carried menu canvas is gone once the fight is built";
  EXPECT_EQ(Top(), "Hud");

  Tap("Ingame Screens/Hud/Top/Pause");
  rt.RunSeconds(0.8);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "paused behind its screen";
  Tap("Ingame Screens/Setting/Panel/Home");
  ToMenu();
  EXPECT_EQ(Traveler::AliveCount(), 1);
  EXPECT_EQ(Top(), "Main");
  // The fight was left while paused, so the way home has to set the clock running again.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_NE(brawlix::Player::instance.Get(), nullptr) << "the new carrier's fighter";
  // Going back is not the mirror of going in: the menu comes with a fighter of its own, and still
  // just one carrier is alive.
  EXPECT_NE(brawlix::Player::instance.Get(), menuFighter);

  // A second trip shows that carriers do not pile up over repeated switches.
  ToFight();
  EXPECT_EQ(Traveler::AliveCount(), 1);
}

TEST_F(SceneFlow, ADoubleRequestLoadsOnceAndCountsOnePlay) {
  // Taken on the menu and still used in the fight, so the test also relies on this object living
  // through the switch.
  AsyncLoad* flow = AsyncLoad::Instance();
  ASSERT_NE(flow, nullptr);
  flow->LoadStoryMode(0, 0);
  flow->LoadStoryMode(0, 0);  // a second tap on Start
  EXPECT_EQ(flow->ignoredRequests, 1);
  ASSERT_TRUE(RunUntilScene("Ingame"));
  rt.RunSeconds(0.5);
  EXPECT_EQ(brawlix::LevelController::currentMode, brawlix::GameMode::Story);

  // Read after the arrival, so the play that is already under way is not part of the difference.
  int plays = brawlix::PlayerPersistentData::PlayCountSinceLastRateUs();
  flow->ReloadGameplay();
  flow->ReloadGameplay();
  // The play is counted at the request, before the scene has loaded, and the refused second
  // request adds nothing.
  EXPECT_EQ(brawlix::PlayerPersistentData::PlayCountSinceLastRateUs(), plays + 1);
  // One refusal from the story request and one from the replay.
  EXPECT_EQ(flow->ignoredRequests, 2);
  ASSERT_TRUE(RunUntilScene("Ingame"));
  rt.RunSeconds(0.5);
  EXPECT_EQ(Traveler::AliveCount(), 1);
  EXPECT_EQ(brawlix::LevelController::currentMode, brawlix::GameMode::Story) << "a replay keeps the mode";
}

TEST_F(SceneFlow, AFailingArrivalTaskStillTakesTheMaskDown) {
  // The counter is static and may hold failures from earlier, so the test compares with its value
  // at the start.
  int failed = AsyncLoad::failedTasks;
  bool ran = false;
  // The task touches ran before its wait and not after: a coroutine lambda's captures live in the
  // lambda object, not in the coroutine's frame.
  AsyncLoad::Instance()->LoadMenuCore([&ran]() -> engine::Routine {
    ran = true;
    // The wait keeps the task alive for a few frames, in which the mask can be seen up. The throw
    // then comes from a resumed task, not from its first step.
    co_await engine::Seconds(0.1);
    throw std::runtime_error("no such screen");
  });
  ASSERT_TRUE(RunUntilScene("Menu"));
  // Two frames start the task and stay well inside its 0.1 s.
  rt.Frame();
  rt.Frame();
  ASSERT_TRUE(ran);
  EXPECT_TRUE(Traveler::Instance()->blockingMask->activeSelf()) << "input is swallowed while the task runs";
  rt.RunSeconds(0.5);
  EXPECT_FALSE(Traveler::Instance()->blockingMask->activeSelf());
  EXPECT_EQ(AsyncLoad::failedTasks, failed + 1);
}

TEST_F(SceneFlow, OwnershipStringsSurviveTheFirstLaunchWipe) {
  // Nothing is done in this test: SetUp has already loaded the menu, and what that left in the
  // preferences is compared.
  EXPECT_EQ(engine::Prefs::GetString("PowerUphas"), "0000");
  EXPECT_EQ(engine::Prefs::GetString("Currencyhas"), "00000000");
  EXPECT_EQ(engine::Prefs::GetInt("FirstTime"), 1);
}

// Grids standing in for chapter and level selection: the chapter opens the level screen, a level
// item opens the mission pop-up; pages of 18 levels.
class ChapterGrid : public brawlix::GridItemEvent {
 public:
  bool ClickAction(engine::PointerEventData*, GameObject*) override { return false; }
  void LoadItems() override {}
  // Gives a non-null object for every id, so the chapter step goes through whatever chapter is
  // asked for.
  GameObject* GetItemObjectById(int) override { return gameObject(); }
  bool VisualLoadObject(GameObject*) override {
    brawlix::UIScreenEvent::Instance()->ScreenOn(
        brawlix::UIScreenManager::Instance()->GetScreen(MenuScreenName::SelectLevel));
    return true;
  }
  void UpAction(GameObject*) override {}
  void DownAction(GameObject*) override {}
};
class LevelGrid : public brawlix::GridItemEvent {
 public:
  bool ClickAction(engine::PointerEventData*, GameObject*) override { return false; }
  void LoadItems() override {}
  // The item after levelId: child (levelId mod 18) + 1 of page levelId div 18.
  GameObject* GetItemObjectById(int id) override {
    engine::Transform* pages = horizontalGrid->transform();
    // The division picks the page. An id past the last page gives null before GetChild is reached.
    if (id / 18 >= pages->childCount()) return nullptr;
    engine::Transform* page = pages->GetChild(id / 18);
    // For id 4 this is slot 5 on page 0, named "Level 6". For id 17 it is slot 18, one past the
    // page's last child, so the result is null and the lookup does not go on to the next page.
    int slot = id % 18 + 1;
    return slot < page->childCount() ? page->GetChild(slot)->gameObject() : nullptr;
  }
  bool VisualLoadObject(GameObject* item) override {
    opened = item->name();
    brawlix::PopUpEvent::Instance()->OnOpenClick(MenuScreenName::MissionPopUp);
    return true;
  }
  void UpAction(GameObject*) override {}
  void DownAction(GameObject*) override {}
  std::string opened;
};

TEST_F(SceneFlow, BackToTheLevelScreenAndTheNextLevelsMissions) {
  struct Case {
    int levelId;
    bool popUp;
  };
  // Index 4 has a following level on its page, index 17 is the last of its page. Both end on the
  // level screen, but only the first opens the pop-up.
  for (Case c : {Case{4, true}, Case{17, false}}) {
    SCOPED_TRACE(c.levelId);
    AsyncLoad::Instance()->LoadMenuToLevel(0, c.levelId);
    ASSERT_TRUE(RunUntilScene("Menu"));
    // The task waits 0.35 s: the grids are in place before it looks for them.
    UIScreen* chapters = Screens()->GetScreen(MenuScreenName::SelectChapter);
    UIScreen* levels = Screens()->GetScreen(MenuScreenName::SelectLevel);
    chapters->gameObject()->AddComponent<ChapterGrid>();
    // Added in each pass, because each load brings a new menu. No frame may run between the
    // arrival and the end of this setup.
    auto* grid = levels->gameObject()->AddComponent<LevelGrid>();
    auto* pages = engine::GameObject::Create("Pages", levels->transform());
    grid->horizontalGrid = engine::RectTransform::Of(pages);
    // Two pages, so for index 17 a "Level 19" does exist on page 1 and its absence cannot explain
    // the missing pop-up.
    for (int p = 0; p < 2; ++p) {
      auto* page = engine::GameObject::Create("Page", pages->transform());
      for (int i = 0; i < 18; ++i)
        engine::GameObject::Create("Level " + std::to_string(p * 18 + i + 1), page->transform());
    }
    // Covers the task's 0.35 s and the screen changes after it.
    rt.RunSeconds(1.5);
    EXPECT_EQ(Top(), "Select Level");
    UIScreen* missions = Screens()->GetScreen(MenuScreenName::MissionPopUp);
    EXPECT_EQ(missions->gameObject()->activeSelf(), c.popUp);
    if (c.popUp) {
      EXPECT_EQ(grid->opened, "Level 6") << "the level after index 4";
    }
    // The mask comes down in both cases, also when no next level was found.
    EXPECT_FALSE(Traveler::Instance()->blockingMask->activeSelf());
  }
}

TEST(MenuBadge, BoostTimeAndStats) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Whole hours are dropped: 3725 s is 1 h 2 min 5 s and reads "02:05", and exactly one hour reads
  // "00:00".
  for (Case c : {Case{3725, "02:05"}, Case{3600, "00:00"}, Case{59, "00:59"}, Case{7199, "59:59"}})
    EXPECT_EQ(brawlix::MenuController::BoostTimeText(c.seconds), c.text) << c.seconds;
  // The value is already a percentage, not a fraction, and is shown with a sign and one decimal.
  EXPECT_EQ(brawlix::MenuController::BoostStatsText(12.34f), "+12.3%");
  EXPECT_EQ(brawlix::MenuController::BoostStatsText(0), "+0.0%");
}

}  // namespace
