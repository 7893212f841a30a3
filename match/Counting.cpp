/*
 * Runs a counter as a routine that OnEnable starts. Count shows a value, moves it one step and
 * awaits delay, a replaceable function: Pause swaps in a wait for the resume and Resume puts the
 * timed wait back. The end is tested before showing, so endValue itself is not displayed.
 */
#include "match/Counting.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AudioController.h"

namespace brawlix {
namespace {
int Sign(int32_t v) { return (v > 0) - (v < 0); }
}  // namespace

std::string Counting::FormatMMSS(int32_t seconds) {
  // A time span's minutes and seconds; whole hours (and the sign) drop out.
  int32_t s = seconds < 0 ? -seconds : seconds;
  // Room for five characters and the terminator, as both numbers stay below 60. 75 gives "01:15",
  // and so does 3675.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>((s / 60) % 60), static_cast<int>(s % 60));
  return buf;
}

void Counting::Cast(SuggestedFunction callback) {
  // Stored before activation, since enabling starts the count, which may end at once when
  // startValue equals endValue.
  endCallback = std::move(callback);
  gameObject()->SetActive(true);
}

void Counting::Pause() {
  pauseSignal = true;
  // A wait already under way still runs out; the loop then sees pauseSignal and awaits this one.
  delay = [this] { return engine::Until([this] { return !pauseSignal; }); };
}

void Counting::Resume() {
  pauseSignal = false;
  const double seconds = std::fabs(step);
  switch (countingType) {
    case CountingStep::TimeScaler:
      delay = [seconds] { return engine::Seconds(seconds); };
      break;
    case CountingStep::RealTime:
      delay = [seconds] { return engine::RealSeconds(seconds); };
      break;
    case CountingStep::Dynamic:
      break;
  }
}

void Counting::OnEnable() {
  if (countingType != CountingStep::Dynamic) StartRoutine(Count());
}

void Counting::Show(const std::string& s) {
  shown_ = s;
  if (textNumber) textNumber->SetText(s);
}

engine::Routine Counting::Count() {
  // 3 to 0 gives +1, 0 to 3 gives -1, and equal values give 0.
  step = static_cast<float>(Sign(startValue - endValue));
  Resume();
  if (format == TextFormat::MM_SS)
    textShow = [this](int32_t v) { Show(FormatMMSS(v)); };
  else
    textShow = [this](int32_t v) { Show(std::to_string(v) + fixedString); };
  currentValue = startValue;
  const int32_t stepValue = static_cast<int32_t>(step);
  for (;;) {
    if (!pauseSignal) {
      // The sign changes on reaching the end: from 3 to 0 it is 1 for 3, 2 and 1, then 0.
      if (Sign(currentValue - endValue) != stepValue) {
        for (const SuggestedFunction& e : endEvent)
          if (e) e();
        if (endCallback) endCallback();
        co_return;
      }
      textShow(currentValue);
      currentValue -= stepValue;
      try {
        if (auto* audio = AudioController::Instance()) audio->Counting(soundType);
      } catch (const std::exception& e) {
        engine::Log::Info("Counting sound failed: {}", e.what());
      }
      if (pauseSignal) {
        // Paused mid-step: the same value shows again after the resume.
        currentValue += stepValue;
      } else if (progress) {
        engine::Image* img = progress.Get();
        engine::Ref<engine::Image> ref(img);
        // Stops the previous step's fill, so two tweens never drive the same image.
        engine::Tweens::Kill(img);
        img->SetFillAmount(0);
        engine::Tweens::To(
            img, [ref] { return ref ? ref->fillAmount() : 1.0f; },
            [ref](float v) {
              if (ref) ref->SetFillAmount(v);
            },
            1.0f, 1.0f)
            .SetUpdate(countingType == CountingStep::RealTime);
      }
    }
    co_await delay();
  }
}

}  // namespace brawlix
