#pragma once
// The training boost: survival games add a percentage to a stored boost; story fights spend it
// over fighting time, raising the player's damage and maximum health meanwhile. Shows the time
// left as text, a bar, or both.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighters/EnemyTypes.h"
#include "foundation/Singleton.h"
#include "match/GameMode.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class TrainingBoostController : public Singleton<TrainingBoostController> {
 public:
  enum class ShowType : int32_t { Time = 0, Bar = 1, Both = 2 };

  static constexpr int TRAINING_BOOST_DURATION = 90;

  engine::Ref<engine::GameObject> healthBar;
  engine::Ref<engine::SkeletonAnimation> spine;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> boosterBonusTxt;
  int timeLeft = 0;
  ShowType showType = ShowType::Both;
  engine::Ref<AnimatedButton> trainBtn;
  std::function<void(int)> timeChangedAction;

  void Precast(GameMode actionbyMode);
  void Cast(GameMode actionByMode);
  void Recast(GameMode actionByMode);
  void TrainedCounting();
  void StartBoost();
  void EndBoost();
  void SaveTrainingTime();
  void OnTimeChanged(int timeLeft);
  void TextChanged(int timeLeft);
  void BarChanged(int timeLeft);
  void SetActive(bool state);

  // The percentage a survival game ending on that wave adds: (w + 8)(w - 1) / 20.
  static float SurvivalGain(int wave);
  // "Booster Bonus Stats: +2.6%" (one decimal, none when whole).
  static std::string BonusText(float gain);
  bool IsCounting() const { return running_; }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine CountDown(int duration);
  void SetTrainButton(bool state);

  engine::RoutineHandle counting_;
  bool running_ = false;
  // Counting has started in this fight, so timeLeft says what is left; before that it says nothing.
  bool started_ = false;
  // The survival gain of this fight has been added.
  bool gained_ = false;
};

}  // namespace brawlix
