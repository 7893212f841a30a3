#pragma once
// Target-keyed tweens of floats, vectors and colours through getter/setter callbacks.
//
//   Tweens::To(image, [=] { return image->Alpha(); }, [=](float a) { image->SetAlpha(a); }, 0.0f, 0.3f)
//       .SetEase(Ease::OutQuad).SetDelay(1).SetLink(image->LifeToken()).OnComplete([] { ... });
//
// The frame loop calls Tweens::Update once per frame. A tween reads its start value when it
// actually starts (after its delay), writes through the setter every update, and is gone once it
// completes or is killed. Callbacks may create and kill tweens, themselves included.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Easing.h"
#include "engine/core/Math.h"

namespace engine {

class AnimationCurve;

namespace detail {
class TweenBase;
}

enum class LoopType {
  Restart,      // every loop runs start -> end
  Yoyo,         // odd loops run back end -> start
  Incremental,  // every loop continues from where the previous one ended
};

// Weak handle to one tween. Copy it freely and keep it after the tween ended: every call on a
// dead tween is a no-op (and IsActive() is false). The fluent setters return the handle.
class TweenHandle {
 public:
  TweenHandle() = default;

  // The default ease is OutQuad.
  TweenHandle SetEase(Ease ease) const;
  // The curve is sampled over [0, last key time] as the tween runs; its value is the eased
  // fraction (so a curve that ends at 0 brings the value back to the start).
  TweenHandle SetEase(const AnimationCurve& curve) const;
  TweenHandle SetDelay(float seconds) const;
  // count: 1 plays once, -1 loops forever; 0 reads as 1.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  // true: driven by the unscaled clock (runs while the game is paused by time scale 0).
  TweenHandle SetUpdate(bool unscaled) const;
  TweenHandle OnStart(std::function<void()> fn) const;
  TweenHandle OnUpdate(std::function<void()> fn) const;
  TweenHandle OnComplete(std::function<void()> fn) const;
  // Ties the tween to an object's life token: once it expires the tween dies silently, before any
  // further getter, setter or callback call.
  TweenHandle SetLink(std::weak_ptr<const void> lifeToken) const;
  // Runs from the end value to the current value instead. With setImmediately the current value is
  // read and the end value written now, so a delayed tween does not show its end state first.
  TweenHandle From(bool setImmediately = true) const;

  // complete: jump to the final value and fire OnComplete.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  // Alive (not completed, not killed).
  bool IsActive() const;
  // Alive and not paused.
  bool IsPlaying() const;
  // Seconds into the current loop (0 before the start).
  float Elapsed() const;
  // Loops fully played.
  std::int64_t CompletedLoops() const;

 private:
  friend class Tweens;
  explicit TweenHandle(std::weak_ptr<detail::TweenBase> t) : tween_(std::move(t)) {}
  std::shared_ptr<detail::TweenBase> Live() const;
  std::weak_ptr<detail::TweenBase> tween_;
};

// Facade over the global tween manager. Game thread only.
class Tweens {
 public:
  // target is only a key for Kill/Pause/Play/IsTweening; it may be null (such tweens are reached
  // through their handle only).
  static TweenHandle To(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                        float endValue, float duration);
  static TweenHandle To(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                        Vec2 endValue, float duration);
  static TweenHandle To(const void* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                        Vec3 endValue, float duration);
  static TweenHandle To(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                        Color endValue, float duration);

  // Advances every tween by the scaled or unscaled delta as each asks. Once per frame.
  static void Update(float scaledDelta, float unscaledDelta);

  // Kill every tween of target; complete jumps each to its final value and fires OnComplete.
  // Returns how many were killed.
  static int Kill(const void* target, bool complete = false);
  static void KillAll();
  static int Pause(const void* target);
  static int Play(const void* target);
  static bool IsTweening(const void* target, bool onlyPlaying = false);
  static int ActiveCount();
};

}  // namespace engine
