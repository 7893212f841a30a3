#pragma once
// The online reward in the menu: the gold stacked up while the game has been running, the next
// stack's worth and the time until it, and the claim and claim x2 (rewarded ad) buttons. The
// stack itself outlives the menu (it keeps growing during fights) and starts empty with each run.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "profile/OnlineStack.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class OnlineRewardController : public Singleton<OnlineRewardController> {
 public:
  enum class ClaimingState { Zero = 0, Middle = 1, Full = 2 };
  static constexpr int MAX_STACK = OnlineStack::kMaxStack;
  static constexpr int START_GOLD = OnlineStack::kStartGold;
  static constexpr int INCREASING_GOLD = OnlineStack::kIncreasingGold;
  static constexpr int SECOND_PER_STACK = OnlineStack::kSecondsPerStack;
  static constexpr std::array<const char*, 3> TimeString = {"+X gold after Y", "+X gold after Y",
                                                            "Reward stack is full!"};
  static constexpr std::array<const char*, 3> DescriptionString = {"Keep online to claim gold",
                                                                   "Keep online and claim more gold!", "Claim it now!"};

  int currentGold = 0;
  int currentAdd = START_GOLD;
  // The claim and claim x2 buttons.
  std::array<engine::Ref<AnimatedButton>, 2> btns;
  engine::Ref<engine::Text> txtGold, txtTimePopUp, txtTimeMenu, txtDes;
  engine::Ref<engine::GameObject> noti;
  // "online_reward_idle", or "online_reward_claim" when the stack is (nearly) full.
  std::string rewardMenuAnimation = "online_reward_idle";
  std::string currentTimeString = TimeString[0];

  // The run's stack, kept on an object that survives scene loads.
  static OnlineStack& Stack();

  void OnlineCounting();
  int GetTimeLeft() const;
  void SetStack(int stack);
  void ChangeState(ClaimingState state);
  void OnTimeChanged(int timeLeft);
  void SetRewardDuration(const std::string& durationString);
  void Claim();
  void ClaimX2();
  ClaimingState State() const { return state_; }

 protected:
  void Start() override;

 private:
  void ClaimCore();
  void Refresh();
  engine::Routine Counting();
  ClaimingState state_ = ClaimingState::Zero;
  engine::RoutineHandle counting_;
};

}  // namespace brawlix
