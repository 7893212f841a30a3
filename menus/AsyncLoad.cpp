/*
 * Moves the game between scenes through one coroutine, LoadAsyncScene, guarded by loading_ so that
 * one switch runs at a time. The public starts check Busy, prepare the static state the next scene
 * will need, then start the coroutine on this surviving object. A return to the menu can carry a
 * task: LoadMenuCore stores it as the MenuRefs promise, the new scene runs it, and Arrival wraps
 * it in the blocking mask. The tasks wait a moment, then drive the menu screens or start another
 * load.
 */
#include "menus/AsyncLoad.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "match/CameraFollow.h"
#include "match/HealthBarController.h"
#include "match/LevelController.h"
#include "match/SlowmotionController.h"
#include "menus/GridItemEvent.h"
#include "menus/MenuProfile.h"
#include "menus/MenuRefs.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/ShopTabInfoLoad.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/CurrencyPane.h"
#include "profile/LoadingItem.h"

namespace brawlix {
namespace {

// The in-game controller's end of a fight, as far as the fight scene has it.
void EndGame() {
  // Each controller is looked up on its own, so a missing one does not stop the rest of the
  // clean-up.
  if (auto* cam = CameraFollow::Instance()) cam->allowFollow = false;
  if (auto* slow = SlowmotionController::Instance()) slow->UnstopTime();
  if (auto* enemies = EnemyManager::Instance()) enemies->OnGameEnd();
}

}  // namespace

AsyncLoad* AsyncLoad::Ensure() {
  if (AsyncLoad* a = Instance()) return a;
  auto* go = engine::GameObject::Create("Scene Flow");
  engine::DontDestroyOnLoad(go);
  return go->AddComponent<AsyncLoad>();
}

void AsyncLoad::WriteOwnershipStrings() {
  engine::Prefs::SetString(std::string(LoadingItemName(LoadingItem::PowerUp)) + "has", "0000");
  engine::Prefs::SetString(std::string(LoadingItemName(LoadingItem::Currency)) + "has", "00000000");
}

void AsyncLoad::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  WriteOwnershipStrings();
  engine::Time::SetTargetFrameRate(60);
}

bool AsyncLoad::Busy() {
  // Not a plain query: a refused request is counted and logged, so call it once per request and
  // use IsLoading just to look.
  if (!loading_) return false;
  ++ignoredRequests;
  engine::Log::Info("Scene switch already under way; request ignored");
  return true;
}

void AsyncLoad::Load(const std::string& sceneName, std::function<void()> callback) {
  if (Busy()) return;
  StartRoutine(LoadAsyncScene(sceneName, std::move(callback)));
}

// Takes both arguments by value, because the coroutine is still running after the caller's own
// have gone.
engine::Routine AsyncLoad::LoadAsyncScene(std::string sceneName, std::function<void()> callback) {
  loading_ = true;
  std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
  while (op && !op->isDone()) co_await engine::NextFrame();
  // Cleared before the callback, so the callback may itself start the next switch without being
  // refused.
  loading_ = false;
  if (callback) callback();
}

void AsyncLoad::LoadStoryMode(int levelId, int chapterId) {
  // Replays the level and chapter LevelController holds; passing -1 on leaves levelIndex
  // untouched.
  if (levelId == -1) {
    LoadStoryMode(LevelController::level, LevelController::chapter, -1);
    return;
  }
  const auto& chapters = SelectChapterGridItemEvent::chapters;
  // A start before any menu read the chapters (a fight begun from the command line) reads them now.
  if (chapterId >= 0 && static_cast<size_t>(chapterId) < chapters.size() && !chapters[static_cast<size_t>(chapterId)] &&
      SelectChapterGridItemEvent::chapterReader)
    SelectChapterGridItemEvent::LoadJson();
  std::shared_ptr<const Chapter> chapter = chapterId >= 0 && static_cast<size_t>(chapterId) < chapters.size()
                                               ? chapters[static_cast<size_t>(chapterId)]
                                               : nullptr;
  // Both ids count from 0, so with 10 levels 9 is the last accepted; a refusal leaves
  // LevelController as it was.
  if (!chapter || levelId < 0 || static_cast<size_t>(levelId) >= chapter->levels.size()) {
    engine::Log::Warning("No level {} in chapter {}; the story start is refused", levelId, chapterId);
    return;
  }
  // The level shares the chapter's lifetime.
  LoadStoryMode(std::shared_ptr<const Level>(chapter, &chapter->levels[static_cast<size_t>(levelId)]), chapter,
                levelId);
}

void AsyncLoad::LoadStoryMode(std::shared_ptr<const Level> level, std::shared_ptr<const Chapter> chapter, int levelId) {
  // Tested before LevelController is written, so a refused request cannot swap the level under the
  // switch in progress. Busy is called here just to count and log the refusal.
  if (loading_) {
    Busy();
    return;
  }
  if (!level || !chapter) {
    engine::Log::Warning("A story start without its level or chapter is refused");
    return;
  }
  // The fight's mission controller takes the level number when the fight is built.
  if (levelId != -1) LevelController::levelIndex = levelId;
  LevelController::LoadLevelJson(std::move(level), std::move(chapter));
  LoadGameplay(GameMode::Story, nullptr);
}

void AsyncLoad::LoadSurvivalMode() { LoadGameplay(GameMode::Survival, nullptr); }

void AsyncLoad::LoadGameplay(GameMode gamemode, std::function<void()> callback) {
  // Comes first so that a refused request is not counted as a play.
  if (Busy()) return;
  // Every load into a fight is one play, from the menu or a replay; the rating prompt reads it.
  MenuProfile::AddPlayCountSinceLastRateUs();
  if (Player* p = Player::instance.Get()) p->gameObject()->SetActive(true);
  if (CurrencyPane* pane = CurrencyPane::Instance())
    if (pane->paneRect) pane->paneRect->gameObject()->SetActive(false);
  LevelController::currentMode = gamemode;
  Traveler* traveler = Traveler::Instance();
  // An exception from the grab is dropped, so the fight still loads.
  try {
    if (traveler) traveler->GrabMainMenuOn();
  } catch (const std::exception&) {
  }
  if (gamemode == GameMode::Survival)
    if (auto* e = UIScreenEvent::Instance()) e->MenuOff();
  // The caller's callback runs before the menu is thrown off, and the traveler is looked up again
  // because a whole load lies between.
  StartRoutine(LoadAsyncScene("Ingame", [callback] {
    if (callback) callback();
    if (Traveler* t = Traveler::Instance()) t->ThrowMainMenuOff();
  }));
}

void AsyncLoad::ReloadGameplay() {
  // Tested here although LoadGameplay tests again: the steps below would otherwise replace the
  // player and drop listeners during a switch.
  if (Busy()) return;
  if (auto* slow = SlowmotionController::Instance()) slow->UnstopTime();
  if (auto* bars = HealthBarController::Instance()) bars->RemoveAllListener();
  if (Traveler* t = Traveler::Instance()) t->MakeNewPlayer();
  LoadGameplay(LevelController::currentMode, nullptr);
}

void AsyncLoad::LoadMenu() { LoadMenuCore(nullptr); }

void AsyncLoad::LoadMenuCore(TaskOnMenu task) {
  if (Busy()) return;
  // Runs before the load starts, while the fight's controllers can still be reached.
  EndGame();
  if (Traveler* t = Traveler::Instance()) engine::Destroy(t->gameObject());
  Player::instance = nullptr;
  if (task) {
    lockDaily = true;
    // The new scene's MenuRefs runs the task behind the blocking mask.
    Singleton<MenuRefs>::promiseAction() = [task] {
      if (AsyncLoad* a = AsyncLoad::Instance()) a->StartRoutine(Arrival(task));
    };
  }
  StartRoutine(LoadAsyncScene("Menu", nullptr));
}

// Runs on this service, which outlives the scenes, and looks up the traveler afresh before and
// after the task, since the task may take many frames or start another load.
engine::Routine AsyncLoad::Arrival(TaskOnMenu task) {
  // The new carrier may still be waking up when MenuRefs runs the promise.
  co_await engine::NextFrame();
  if (Traveler* t = Traveler::Instance()) t->BlockingMask(true);
  // Both handlers keep the failure here so that control reaches the unmasking below; an escaping
  // exception would leave the menu blocked.
  try {
    co_await task();
  } catch (const std::exception& e) {
    ++failedTasks;
    engine::Log::Warning("Arrival task failed: {}", e.what());
  } catch (...) {
    ++failedTasks;
    engine::Log::Warning("Arrival task failed");
  }
  if (Traveler* t = Traveler::Instance()) t->BlockingMask(false);
}

void AsyncLoad::LoadMenuToLevel(int chapterId, int levelId) {
  // A plain lambda that returns a coroutine: ToLevel copies the ids into its own frame, so it does
  // not depend on the captures.
  LoadMenuCore([chapterId, levelId] { return ToLevel(chapterId, levelId); });
}

void AsyncLoad::LoadMenuToShop() {
  LoadMenuCore([] { return ToShop(); });
}

void AsyncLoad::LoadMenuToSurvival() {
  LoadMenuCore([] { return ToSurvival(); });
}

engine::Routine AsyncLoad::ToLevel(int chapterId, int levelId) {
  co_await engine::Seconds(kArrivalWait);
  UIScreenManager* m = UIScreenManager::Instance();
  UIScreenEvent* e = UIScreenEvent::Instance();
  if (!m || !e) co_return;
  UIScreen* chapters = m->GetScreen(MenuScreenName::SelectChapter);
  e->OnOpenClick(chapters);
  // Zooming into the chapter opens the level screen.
  GridItemEvent* chapterGrid = chapters ? chapters->gameObject()->GetComponentInChildren<GridItemEvent>(true) : nullptr;
  engine::GameObject* chapterItem = chapterGrid ? chapterGrid->GetItemObjectById(chapterId) : nullptr;
  // Falls back to opening the level screen directly when the grid or the item is missing or the
  // visual load answers false.
  if (!chapterGrid || !chapterItem || !chapterGrid->VisualLoadObject(chapterItem))
    e->ScreenOn(m->GetScreen(MenuScreenName::SelectLevel));
  UIScreen* levels = m->GetScreen(MenuScreenName::SelectLevel);
  GridItemEvent* levelGrid = levels ? levels->gameObject()->GetComponentInChildren<GridItemEvent>(true) : nullptr;
  co_await engine::Seconds(0.2);
  // The item of the level after levelId; past a page's last slot there is none and the level
  // screen stays as it is.
  engine::GameObject* levelItem = levelGrid ? levelGrid->GetItemObjectById(levelId) : nullptr;
  if (levelItem) levelGrid->VisualLoadObject(levelItem);
}

engine::Routine AsyncLoad::ToShop() {
  co_await engine::Seconds(kArrivalWait);
  if (auto* tabs = ShopTabInfoLoad::Instance()) tabs->Load(ShopTab::Weapon, true);
  if (auto* e = UIScreenEvent::Instance()) e->OnOpenClick(MenuScreenName::Shop);
}

engine::Routine AsyncLoad::ToSurvival() {
  co_await engine::Seconds(kArrivalWait);
  // Goes through the normal start, so it is refused if another switch began during the wait.
  if (AsyncLoad* a = AsyncLoad::Instance()) a->LoadSurvivalMode();
}

}  // namespace brawlix
