#pragma once
// Prepares the menu scene on every arrival: the first-launch wipe, the tutorial canvas while the
// tutorial is unfinished, and the training-boost badge.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brawlix {

class MenuController : public Singleton<MenuController> {
 public:
  engine::Ref<engine::Text> boosterDurationTxt;
  engine::Ref<engine::Text> boosterDurationStats;
  engine::Ref<engine::GameObject> boosterIcon;

  // "MM:SS" of the part under an hour (3725 s shows 02:05).
  // Runs at every set-up, after the first-launch wipe and before the tutorial is looked at (a run
  // that plays past the tutorial writes so there).
  static inline std::function<void()> profileSetUp;
  static std::string BoostTimeText(int seconds);
  // "+" then the stack to one decimal, then "%".
  static std::string BoostStatsText(float stack);

 protected:
  void Awake() override;
};

}  // namespace brawlix
