/*
 * Shows the gold stacked up during the run and lets the player claim it. OnlineCounting sets the
 * first state and starts a one-second loop in which Refresh catches the stack up with the clock,
 * then updates gold, state and countdown. The stack is reached through Stack() and belongs to a
 * keeper object, so this controller can be destroyed and made again without losing it. The loop
 * ends once the stack is full, and a successful claim starts it again through ClaimCore.
 */
#include "menus/OnlineRewardController.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "menus/AnimatedButton.h"
#include "services/AdPacing.h"

namespace brawlix {

namespace {

// The run's stack: on an object that survives loads, made at the first menu (the count starts
// with the run's real-time clock at 0, when the game started).
class OnlineStackKeeper : public Singleton<OnlineStackKeeper> {
 public:
  OnlineStack stack;
};

std::string TwoDigits(int v) { return fmt::format("{:02}", v); }

double Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// Creates the keeper on first use and registers it as the instance at once, so the next call finds
// it instead of making a second stack.
OnlineStack& OnlineRewardController::Stack() {
  OnlineStackKeeper* keeper = OnlineStackKeeper::Instance();
  if (!keeper) {
    auto* go = engine::GameObject::Create("Online Reward Stack");
    engine::DontDestroyOnLoad(go);
    keeper = go->AddComponent<OnlineStackKeeper>();
    OnlineStackKeeper::SetInstanceBrutely(keeper);
  }
  return keeper->stack;
}

void OnlineRewardController::Start() { OnlineCounting(); }

int OnlineRewardController::GetTimeLeft() const { return Stack().SecondsLeft(Now()); }

// Writes the count into the run's stack as well as the labels. currentAdd must be set here before
// SetRewardDuration puts it into the countdown line.
void OnlineRewardController::SetStack(int stack) {
  Stack().stack = stack;
  currentGold = OnlineStack::Gold(stack);
  currentAdd = OnlineStack::NextGold(stack);
  if (txtGold) txtGold->SetText(std::to_string(currentGold) + " Gold");
}

void OnlineRewardController::ChangeState(ClaimingState state) {
  state_ = state;
  for (auto& b : btns)
    if (b) b->Blur(state != ClaimingState::Zero);
  if (noti) noti->SetActive(state != ClaimingState::Zero);
  currentTimeString = TimeString[static_cast<size_t>(state)];
  if (txtDes) txtDes->SetText(DescriptionString[static_cast<size_t>(state)]);
  // A full stack has nothing left to count, so the loop stops and fixed texts replace the
  // countdown.
  if (state == ClaimingState::Full) {
    StopRoutine(counting_);
    counting_ = {};
    if (txtTimePopUp) txtTimePopUp->SetText("Reward stack is full!");
    if (txtTimeMenu) txtTimeMenu->SetText("Full");
  }
}

void OnlineRewardController::OnTimeChanged(int timeLeft) {
  // Minutes and seconds within the hour: 754 seconds give 12:34, and a full 3600 would wrap to
  // 00:00.
  const int t = timeLeft % 3600;
  SetRewardDuration(TwoDigits(t / 60) + ":" + TwoDigits(t % 60));
}

void OnlineRewardController::SetRewardDuration(const std::string& durationString) {
  // Fills a copy of the template, so the placeholders are still there on the next tick. With
  // currentAdd 50 and 12:34 left, "+X gold after Y" becomes "+50 gold after 12:34".
  std::string line = currentTimeString;
  if (auto x = line.find('X'); x != std::string::npos) line.replace(x, 1, std::to_string(currentAdd));
  if (auto y = line.find('Y'); y != std::string::npos) line.replace(y, 1, durationString);
  if (txtTimePopUp) txtTimePopUp->SetText(line);
  if (txtTimeMenu) txtTimeMenu->SetText(durationString);
}

void OnlineRewardController::Refresh() {
  OnlineStack& stack = Stack();
  stack.CatchUp(Now());
  const int left = stack.SecondsLeft(Now());
  // The claim animation begins slightly early, once the last stack has 18 seconds or less to go.
  const bool nearlyFull = stack.stack == MAX_STACK || (stack.stack == MAX_STACK - 1 && left <= 18);
  const std::string animation = nearlyFull ? "online_reward_claim" : "online_reward_idle";
  if (animation != rewardMenuAnimation) {
    if (nearlyFull) engine::Log::Info("Change Anim");
    rewardMenuAnimation = animation;
  }
  SetStack(stack.stack);
  if (stack.stack >= MAX_STACK) {
    if (state_ != ClaimingState::Full) ChangeState(ClaimingState::Full);
    return;
  }
  const ClaimingState state = stack.stack > 0 ? ClaimingState::Middle : ClaimingState::Zero;
  // ChangeState picks the template that OnTimeChanged fills, so it has to come first.
  if (state != state_) ChangeState(state);
  OnTimeChanged(left);
}

void OnlineRewardController::OnlineCounting() {
  // First the state the stack asks for, whatever was shown before.
  state_ = ClaimingState::Full;
  OnlineStack& stack = Stack();
  stack.CatchUp(Now());
  // Called without comparing states, so the buttons, badge and texts are set even when the state
  // is the one shown before.
  ChangeState(stack.stack >= MAX_STACK ? ClaimingState::Full
                                       : (stack.stack > 0 ? ClaimingState::Middle : ClaimingState::Zero));
  Refresh();
  if (stack.stack < MAX_STACK) {
    // A claim can arrive while the old loop still runs; stopping it first keeps a single loop per
    // controller.
    StopRoutine(counting_);
    counting_ = StartRoutine(Counting());
  }
}

engine::Routine OnlineRewardController::Counting() {
  while (true) {
    co_await engine::Seconds(1);
    Refresh();
    if (state_ == ClaimingState::Full) co_return;
  }
}

void OnlineRewardController::Claim() {
  if (!Stack().Claim(1, Now())) return;
  ClaimCore();
}

void OnlineRewardController::ClaimX2() {
  // With no gold to double, no ad is shown.
  if (Stack().Gold(Stack().stack) <= 0) return;
  auto* ads = AdPacing::Instance();
  if (!ads) return;
  engine::Ref<OnlineRewardController> self(this);
  // The offer of this ad: a claim made meanwhile (or a second answer) takes it away.
  auto claimsAtStart = std::make_shared<int>(Stack().claims);
  ads->ShowRewardedAd([self, claimsAtStart] {
    // The claim works on the run's stack and needs no menu; only the redraw is skipped if the
    // controller was destroyed during the ad.
    OnlineStack& stack = Stack();
    if (stack.claims != *claimsAtStart) return;
    if (!stack.Claim(2, Now())) return;
    if (self) self->ClaimCore();
  });
}

void OnlineRewardController::ClaimCore() {
  rewardMenuAnimation = "online_reward_idle";
  OnlineCounting();
}

}  // namespace brawlix
