#pragma once
// An on-screen counter that steps an integer from startValue towards endValue, one step a second,
// shows each value, ticks, can be paused and resumed, and reports its end. The wave countdown,
// the play-time counter, the revive countdown and the card draw's auto-open all use it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighters/EnemyTypes.h"
#include "foundation/CountingSoundType.h"
#include "match/CountingStep.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brawlix {

class Counting : public engine::Component {
 public:
  engine::Ref<engine::Text> textNumber;
  // Radial fill restarted for one second at every step; may be absent.
  engine::Ref<engine::Image> progress;
  CountingStep countingType = CountingStep::RealTime;
  TextFormat format = TextFormat::Simple;
  CountingSoundType soundType = CountingSoundType::None;
  int32_t startValue = 3;
  // Reached, not shown: 3 to 0 shows 3, 2, 1 and ends a second after the 1.
  int32_t endValue = 0;
  // Authored end actions, run before endCallback.
  std::vector<SuggestedFunction> endEvent;
  std::string fixedString;
  SuggestedFunction endCallback;
  std::function<void(int32_t)> textShow;
  // What the count waits on between steps: the step wait, or while paused the resume.
  std::function<engine::WaitAwaiter()> delay;
  // +1 counting down, -1 counting up; its magnitude is a step's length in seconds.
  float step = 0;
  bool pauseSignal = false;
  int32_t currentValue = 0;

  // Shows the counter and keeps the callback; an inactive counter starts again from startValue,
  // an active one only takes the new callback.
  virtual void Cast(SuggestedFunction endCallback);
  void Pause();
  void Resume();

  // The text last shown (also without a label).
  const std::string& Shown() const { return shown_; }
  // Seconds as "mm:ss", minutes of the hour only (3600 shows 00:00).
  static std::string FormatMMSS(int32_t seconds);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Count();
  void Show(const std::string& s);

  std::string shown_;
};

}  // namespace brawlix
