/*
 * Moves values from a start to an end over time, reading through a getter and writing through a
 * setter. Make builds a TypedTween and hands it to the one TweenManager, which owns it; handles
 * hold weak pointers and reach it through Live. Update passes the entries present at its start to
 * Step, which counts down the delay, calls Begin once, advances the loops, writes the eased value
 * and fires the callbacks. Ending a tween just sets its killed flag; Compact drops the entry
 * later, once busy_ is back to zero.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"

namespace engine {
namespace detail {

// Timing, loops, easing and callbacks, independent of the value type; the virtual calls leave
// reading and writing the value to TypedTween. The manager and the handles change these fields
// directly, so the rules on them are kept in Step, CompleteNow and the handle's setters.
class TweenBase {
 public:
  virtual ~TweenBase() = default;
  // Reads the start (or, for From, the end) through the getter.
  virtual void ReadStart() = 0;
  // From(setImmediately): capture the current value as the end and write the from value now.
  virtual void CaptureFromNow() = 0;
  // Writes the value of loop `loop` at eased fraction f.
  virtual void Write(std::int64_t loop, float f) = 0;

  bool Endless() const { return loops < 0; }
  // hasLink is needed because a weak_ptr that was never set also reports expired, which would kill
  // tweens without a link.
  bool LinkDead() const { return hasLink && link.expired(); }
  // Yoyo plays odd loops backwards in time, so the ease mirrors too.
  float Directed(std::int64_t loop, float p) const {
    // Loop 1 at p 0.25 gives 0.75, and at its end 0, so a two-loop yoyo finishes at fraction 0.
    return loopType == LoopType::Yoyo && (loop & 1) ? 1.0f - p : p;
  }
  float EaseAt(float p) const {
    if (!curve) return Easing::Evaluate(ease, p);
    // Stretches progress over the curve's own length: with a last key at 2, p 0.25 samples the
    // curve at 0.5.
    return curve->Evaluate(curveEnd > 0.0f ? p * curveEnd : p);
  }
  // Loops count from 0, so three loops finish on loop 2; an endless tween finishes on whichever
  // loop it is in.
  std::int64_t FinalLoop() const { return Endless() ? completedLoops : loops - 1; }

  const void* target = nullptr;
  float duration = 0;
  float delay = 0;     // remaining
  float position = 0;  // seconds into the current loop
  int loops = 1;       // -1: endless
  LoopType loopType = LoopType::Restart;
  std::int64_t completedLoops = 0;
  Ease ease = Ease::OutQuad;
  std::unique_ptr<AnimationCurve> curve;
  float curveEnd = 0;
  bool unscaled = false;
  bool paused = false;
  bool started = false;
  // Set for completed, cancelled and failed tweens alike; the manager may hold the entry until a
  // later Compact.
  bool killed = false;
  bool from = false;
  bool fromCaptured = false;
  bool hasLink = false;
  std::weak_ptr<const void> link;
  std::function<void()> onStart, onUpdate, onComplete;
};

}  // namespace detail

namespace {

using detail::TweenBase;

// Lands exactly on the endpoints, which a + (b - a) * 1 does not always do in floats.
template <typename T>
T Interp(const T& a, const T& b, float f) {
  if (f == 0.0f) return a;
  if (f == 1.0f) return b;
  // A fraction outside 0 to 1 extrapolates: from 0 to 10, f 1.1 gives 11.
  return a + (b - a) * f;
}

template <typename T>
class TypedTween final : public TweenBase {
 public:
  TypedTween(std::function<T()> g, std::function<void(T)> s, T endValue)
      : get_(std::move(g)), set_(std::move(s)), endArg_(endValue) {}

  void ReadStart() override {
    if (!from) {
      start_ = get_();
      end_ = endArg_;
    } else if (!fromCaptured) {
      // Skipped after CaptureFromNow, because the setter has since written the from value and the
      // getter could return that as the end.
      end_ = get_();
      start_ = endArg_;
    }
  }
  void CaptureFromNow() override {
    end_ = get_();
    start_ = endArg_;
    fromCaptured = true;
    set_(start_);
  }
  void Write(std::int64_t loop, float f) override {
    if (loopType == LoopType::Incremental && loop > 0) {
      // Each loop moves the whole range on by its length: from 0 to 10, loop 2 at f 0.5 runs from
      // 20 to 30 and writes 25.
      T shift = (end_ - start_) * static_cast<float>(loop);
      set_(Interp<T>(start_ + shift, end_ + shift, f));
    } else {
      set_(Interp(start_, end_, f));
    }
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T endArg_{}, start_{}, end_{};
};

// Fires a one-shot callback; moved out first so the callback may replace or drop it safely.
void FireOnce(std::function<void()>& slot) {
  if (!slot) return;
  std::function<void()> fn = std::move(slot);
  // A moved-from std::function is in an unspecified state, so the slot is emptied explicitly
  // before the call.
  slot = nullptr;
  fn();
}

// Owns the tweens and drives them. Three guards handle calls that come back in from callbacks:
// busy_ holds off removal, updating_ refuses a nested Update and compacting_ a nested Compact.
class TweenManager {
 public:
  std::shared_ptr<TweenBase> Add(std::shared_ptr<TweenBase> t) {
    tweens_.push_back(t);
    return t;
  }

  void Update(float scaledDelta, float unscaledDelta) {
    if (updating_) {
      Log::Warning("Tweens::Update called from inside a tween callback; ignored");
      return;
    }
    {
      Busy busy(*this);
      updating_ = true;
      // Tweens created by callbacks start next frame; entries stay put until Compact.
      const std::size_t n = tweens_.size();
      for (std::size_t i = 0; i < n; ++i) {
        // Indexed afresh on each pass because a callback may add a tween and reallocate the
        // vector. The tween itself does not move, so the raw pointer stays valid.
        TweenBase* t = tweens_[i].get();
        Guarded(*t, [&] { Step(*t, t->unscaled ? unscaledDelta : scaledDelta); });
      }
      updating_ = false;
    }
    Compact();
  }

  void KillTween(TweenBase& t, bool complete) {
    if (t.killed) return;
    if (!complete) {
      // No callback fires, and the entry stays until the next Compact.
      t.killed = true;
      return;
    }
    {
      // Completion runs user callbacks, so the scope must end before Compact is called or nothing
      // would be removed.
      Busy busy(*this);
      Guarded(t, [&] { CompleteNow(t); });
    }
    Compact();
  }

  int Kill(const void* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    {
      Busy busy(*this);
      // The bound is fixed up front, so a tween that a completion callback adds for the same
      // target is not killed in turn.
      const std::size_t n = tweens_.size();
      for (std::size_t i = 0; i < n; ++i) {
        TweenBase* t = tweens_[i].get();
        if (t->killed || t->target != target) continue;
        ++count;
        if (complete)
          Guarded(*t, [&] { CompleteNow(*t); });
        else
          t->killed = true;
      }
    }
    Compact();
    return count;
  }

  void KillAll() {
    // Only flags are set, so no OnComplete fires. Inside an Update, Step skips the flagged entries
    // still to come.
    for (auto& t : tweens_) t->killed = true;
    Compact();
  }

  int SetPaused(const void* target, bool paused) {
    // Null matches nothing, so tweens made without a target cannot be paused as a group.
    if (!target) return 0;
    int count = 0;
    for (auto& t : tweens_)
      if (!t->killed && t->target == target) {
        t->paused = paused;
        ++count;
      }
    return count;
  }

  bool IsTweening(const void* target, bool onlyPlaying) const {
    if (!target) return false;
    // Killed and link-dead entries may still be in the list, so both are filtered out here.
    for (auto& t : tweens_)
      if (!t->killed && !t->LinkDead() && t->target == target && (!onlyPlaying || !t->paused)) return true;
    return false;
  }

  int ActiveCount() const {
    int count = 0;
    for (auto& t : tweens_) count += t->killed || t->LinkDead() ? 0 : 1;
    return count;
  }

 private:
  // While busy, entries are only marked dead, never removed, so raw pointers stay valid across
  // callbacks that create or kill tweens.
  struct Busy {
    // A count and not a flag: a callback in Update may call Kill, and the end of that inner scope
    // must not allow removal yet.
    explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~Busy() { --m_.busy_; }
    TweenManager& m_;
  };

  // A throwing callback ends its own tween only.
  template <typename F>
  static void Guarded(TweenBase& t, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Log::Error("Tween callback threw: {}; tween killed", e.what());
      t.killed = true;
    } catch (...) {
      Log::Error("Tween callback threw; tween killed");
      t.killed = true;
    }
  }

  // True when the tween may go on; a dead link kills it without another word.
  static bool Alive(TweenBase& t) {
    if (t.killed) return false;
    if (t.LinkDead()) {
      t.killed = true;
      return false;
    }
    return true;
  }

  // Starts the tween, on its first step past the delay or on a forced completion. started is set
  // first so that a callback which completes the tween does not begin it again, and the values are
  // read before OnStart so that such a completion has an end to write. False means the tween died
  // on the way.
  static bool Begin(TweenBase& t) {
    t.started = true;
    if (!Alive(t)) return false;
    t.ReadStart();
    FireOnce(t.onStart);
    return !t.killed;
  }

  // Advances one tween by dt. Whether it is alive is tested again between user calls, because a
  // callback may kill it or release the linked object.
  static void Step(TweenBase& t, float dt) {
    // Tested before the delay, so a pause also holds the countdown.
    if (t.killed || t.paused) return;
    if (!Alive(t)) return;
    if (!(dt > 0.0f)) dt = 0.0f;  // negative or NaN deltas never run time backwards
    if (t.delay > 0.0f) {
      t.delay -= dt;
      if (t.delay > 0.0f) return;
      // Time left over from the delay goes to the first loop: delay 0.25 with dt 1 leaves 0.75.
      dt = -t.delay;
      t.delay = 0.0f;
    }
    if (!t.started && !Begin(t)) return;

    bool done = false;
    // A zero duration finishes on the first step after the delay, even when endless, and so never
    // reaches the divisions below.
    if (!(t.duration > 0.0f)) {
      done = true;
    } else {
      t.position += dt;
      if (t.position >= t.duration) {
        // Whole loops crossed this frame; computed in double so a huge delta or count cannot overflow.
        double crossed = std::floor(static_cast<double>(t.position) / t.duration);
        // With duration 0.5 and position 1.75, crossed is 3. A tween with three loops left is
        // done; with more left, three are added and fmod keeps 0.25 as the place in the next loop.
        double remaining = t.Endless() ? std::numeric_limits<double>::infinity()
                                       : static_cast<double>(t.loops - t.completedLoops);
        if (crossed >= remaining) {
          t.completedLoops = t.loops;
          done = true;
        } else {
          // Below the int64 maximum of about 9.2e18, so the cast back is well defined.
          constexpr double kMaxLoops = 4.0e18;
          double total = std::min(static_cast<double>(t.completedLoops) + crossed, kMaxLoops);
          t.completedLoops = static_cast<std::int64_t>(total);
          t.position = std::fmod(t.position, t.duration);
        }
      }
    }

    if (!Alive(t)) return;
    if (done) {
      // An endless tween gets here with a zero duration and ends on loop 0.
      std::int64_t last = t.Endless() ? 0 : t.loops - 1;
      t.Write(last, t.EaseAt(t.Directed(last, 1.0f)));
      t.position = t.duration;
    } else {
      t.Write(t.completedLoops, t.EaseAt(t.Directed(t.completedLoops, t.position / t.duration)));
    }
    // Runs after the setter, so the callback sees the new value.
    if (t.onUpdate && Alive(t)) t.onUpdate();
    if (done && !t.killed) {
      // Flagged before OnComplete, so the handle already reads as dead in there and a Kill from it
      // cannot complete the tween twice.
      t.killed = true;
      if (!t.LinkDead()) FireOnce(t.onComplete);
    }
  }

  // Jumps to the end without waiting for the delay. A tween that has not begun still reads its
  // values and fires OnStart, then the last loop is written at full progress.
  static void CompleteNow(TweenBase& t) {
    if (t.killed) return;
    if (!t.started && !Begin(t)) return;
    if (!Alive(t)) return;
    std::int64_t last = t.FinalLoop();
    t.Write(last, t.EaseAt(t.Directed(last, 1.0f)));
    t.position = t.duration;
    t.killed = true;
    if (!t.LinkDead()) FireOnce(t.onComplete);
  }

  // Drops dead entries. Their callbacks are destroyed outside the vector's own operations, since a
  // captured object's destructor may come back here.
  void Compact() {
    // Entries killed by a destructor while the graveyard is being cleared wait for the next call.
    if (busy_ > 0 || compacting_) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < tweens_.size(); ++r) {
      if (tweens_[r]->killed) continue;
      // Live entries keep their order and dead ones collect at the tail: with A and C dead, A B C
      // D becomes B D C A.
      if (w != r) std::swap(tweens_[w], tweens_[r]);
      ++w;
    }
    if (w == tweens_.size()) return;
    compacting_ = true;
    for (std::size_t i = w; i < tweens_.size(); ++i) graveyard_.push_back(std::move(tweens_[i]));
    // The tail holds only empty pointers by now, so no tween is destroyed here and the list is
    // consistent before clear releases them.
    tweens_.resize(w);
    graveyard_.clear();
    compacting_ = false;
  }

  std::vector<std::shared_ptr<TweenBase>> tweens_;
  std::vector<std::shared_ptr<TweenBase>> graveyard_;
  int busy_ = 0;
  bool updating_ = false;
  bool compacting_ = false;
};

TweenManager& Manager() {
  static TweenManager manager;
  return manager;
}

float CheckedDuration(float duration) {
  // NaN and negatives fail the comparison, infinity fails isfinite.
  if (duration >= 0.0f && std::isfinite(duration)) return duration;
  Log::Warning("Tweens::To: duration {} is not a finite non-negative number; using 0", duration);
  return 0.0f;
}

template <typename T>
std::shared_ptr<TweenBase> Make(const void* target, std::function<T()> getter, std::function<void(T)> setter,
                                T endValue, float duration) {
  if (!getter || !setter) {
    Log::Error("Tweens::To: getter and setter are required; no tween made");
    // The handle built from this is empty, so later calls on it do nothing.
    return nullptr;
  }
  auto t = std::make_shared<TypedTween<T>>(std::move(getter), std::move(setter), endValue);
  t->target = target;
  t->duration = CheckedDuration(duration);
  return Manager().Add(std::move(t));
}

}  // namespace

// ---- TweenHandle ----

std::shared_ptr<detail::TweenBase> TweenHandle::Live() const {
  // The returned pointer keeps the tween in existence while the caller uses it. A killed entry
  // still in the manager's list counts as gone.
  auto t = tween_.lock();
  return t && !t->killed && !t->LinkDead() ? t : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto t = Live()) {
    t->ease = ease;
    // EaseAt prefers a curve, so an earlier one must go for the new ease to take effect.
    t->curve.reset();
  }
  return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
  if (auto t = Live()) {
    if (curve.Empty()) {
      Log::Warning("Tween: empty easing curve ignored");
    } else {
      t->curve = std::make_unique<AnimationCurve>(curve);
      t->curveEnd = curve.EndTime();
    }
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // Replaces the remaining delay, and only before the start. Negative, NaN and infinite values
  // become 0.
  if (auto t = Live(); t && !t->started) t->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto t = Live()) {
    // On a running tween, a count below the loops already played ends it at the next loop
    // boundary.
    t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    t->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
  if (auto t = Live()) t->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
  if (auto t = Live()) t->onStart = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  if (auto t = Live()) t->onUpdate = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (auto t = Live()) t->onComplete = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::SetLink(std::weak_ptr<const void> lifeToken) const {
  if (auto t = Live()) {
    t->link = std::move(lifeToken);
    t->hasLink = true;
  }
  return *this;
}

TweenHandle TweenHandle::From(bool setImmediately) const {
  auto t = Live();
  // A second call is ignored, since it could capture the from value written by the first as the
  // end.
  if (!t || t->from) return *this;
  if (t->started) {
    Log::Warning("Tween: From() on a tween that already started; ignored");
    return *this;
  }
  t->from = true;
  if (setImmediately) {
    if (t->LinkDead())
      t->killed = true;
    else
      t->CaptureFromNow();
  }
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  // t holds the tween through its completion callbacks and the Compact that drops it.
  if (auto t = Live()) Manager().KillTween(*t, complete);
}

void TweenHandle::Pause() const {
  if (auto t = Live()) t->paused = true;
}

void TweenHandle::Play() const {
  if (auto t = Live()) t->paused = false;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

bool TweenHandle::IsPlaying() const {
  auto t = Live();
  return t && !t->paused;
}

float TweenHandle::Elapsed() const {
  // Uses lock and not Live, so an ended tween can be read while it still exists, as in its own
  // OnComplete, where this gives the full duration.
  auto t = tween_.lock();
  return t ? t->position : 0.0f;
}

std::int64_t TweenHandle::CompletedLoops() const {
  auto t = tween_.lock();
  return t ? t->completedLoops : 0;
}

// ---- Tweens ----

TweenHandle Tweens::To(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                       float endValue, float duration) {
  return TweenHandle(Make<float>(target, std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle Tweens::To(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                       Vec2 endValue, float duration) {
  return TweenHandle(Make<Vec2>(target, std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle Tweens::To(const void* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       Vec3 endValue, float duration) {
  return TweenHandle(Make<Vec3>(target, std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle Tweens::To(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color endValue, float duration) {
  return TweenHandle(Make<Color>(target, std::move(getter), std::move(setter), endValue, duration));
}

void Tweens::Update(float scaledDelta, float unscaledDelta) { Manager().Update(scaledDelta, unscaledDelta); }
int Tweens::Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }
void Tweens::KillAll() { Manager().KillAll(); }
int Tweens::Pause(const void* target) { return Manager().SetPaused(target, true); }
int Tweens::Play(const void* target) { return Manager().SetPaused(target, false); }
bool Tweens::IsTweening(const void* target, bool onlyPlaying) { return Manager().IsTweening(target, onlyPlaying); }
int Tweens::ActiveCount() { return Manager().ActiveCount(); }

}  // namespace engine
