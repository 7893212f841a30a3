#pragma once
// The one scene-flow service: every switch between the menu ("Menu") and a fight ("Ingame"),
// and the work to do on arrival in the menu. It lives on its own object that survives every load
// it starts (the carrier is destroyed on the way back to the menu).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RunEnd.h"
#include "foundation/Singleton.h"
#include "match/GameMode.h"

namespace engine {
class AsyncOperation;
}

namespace brawlix {

struct Chapter;
struct Level;

class AsyncLoad : public Singleton<AsyncLoad> {
 public:
  // The work to run once the menu scene has been rebuilt.
  using TaskOnMenu = std::function<engine::Routine()>;

  // The carried service, created when the first scene asks for it.
  static AsyncLoad* Ensure();
  // Consumables never count as owned: "PowerUphas" = "0000", "Currencyhas" = "00000000".
  static void WriteOwnershipStrings();

  void Load(const std::string& sceneName, std::function<void()> callback);
  // Level levelId (from 0) of the chapter at chapterId; levelId -1 keeps the level and the
  // missions already chosen.
  void LoadStoryMode(int levelId, int chapterId);
  // That level of that chapter (the tutorial's are not in the chapter list); -1 as above.
  void LoadStoryMode(std::shared_ptr<const Level> level, std::shared_ptr<const Chapter> chapter, int levelId);
  void LoadSurvivalMode();
  void LoadGameplay(GameMode gamemode, std::function<void()> callback);
  void ReloadGameplay();
  void LoadMenu();
  void LoadMenuCore(TaskOnMenu task);
  void LoadMenuToLevel(int chapterId, int levelId);
  void LoadMenuToShop();
  void LoadMenuToSurvival();
  // A switch is under way; further requests are ignored until it lands.
  bool IsLoading() const { return loading_; }
  // Requests ignored because a switch was under way.
  int ignoredRequests = 0;
  // Set on the way back to the menu with a task; the daily timers read and clear it on arrival.
  bool lockDaily = false;
  // Arrival tasks that failed (logged; the mask still came down).
  static inline int failedTasks = 0;
  static inline const engine::ResetAtRunEnd resetFailed{[] { failedTasks = 0; }};

  static constexpr float kArrivalWait = 0.35f;

 protected:
  void Awake() override;

 private:
  engine::Routine LoadAsyncScene(std::string sceneName, std::function<void()> callback);
  bool Busy();
  static engine::Routine Arrival(TaskOnMenu task);
  static engine::Routine ToLevel(int chapterId, int levelId);
  static engine::Routine ToShop();
  static engine::Routine ToSurvival();
  bool loading_ = false;
};

}  // namespace brawlix
