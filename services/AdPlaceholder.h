#pragma once
// The local ad service's full-screen ad in a window: a countdown, then a close button; an early
// close is there from the start and ends the ad without its reward. Counts real time, so it runs
// while the game is paused behind it.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brawlix {

class AdPlaceholder : public engine::Component {
 public:
  // Authored: long enough to read as an ad, short enough not to bore in a test session.
  static constexpr float kRewardedSeconds = 5, kInterstitialSeconds = 3;

  // Puts the ad up; `closed` gets whether it was watched to the end.
  static AdPlaceholder* Open(bool rewarded, std::function<void(bool watched)> closed);

  float secondsLeft() const { return left_; }
  bool canClose() const { return left_ <= 0; }
  // The close button (after the countdown) and the early close.
  void Close();
  void CloseEarly();

  void Update() override;

 private:
  void Finish(bool watched);
  bool rewarded_ = false;
  float left_ = 0;
  bool done_ = false;
  std::function<void(bool)> closed_;
  engine::Text* countdown_ = nullptr;
  engine::Button* close_ = nullptr;
};

}  // namespace brawlix
