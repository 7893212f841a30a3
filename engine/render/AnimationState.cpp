/*
 * Keeps a current entry and a queue of waiting ones per track, advances their time and fires
 * Start, Complete and End. Set calls drop the queue and switch at once through SetCurrent; Add
 * calls go through Enqueue, which stores a delay measured on the preceding entry's track time.
 * Update adds the scaled time, fires the completions due, then hands over to queued entries.
 * Handlers run in the middle of these steps and may change tracks, so entries are held by shared
 * pointer and the track is looked up again after firing.
 */
#include "engine/render/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/DrawList.h"

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const AnimationSet> set) : set_(std::move(set)) {}

// Entries point into the set's animations, so the tracks are cleared while the old set is still
// held.
void AnimationState::SetAnimationSet(std::shared_ptr<const AnimationSet> set) {
  ClearTracks();
  set_ = std::move(set);
}

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0) track = 0;
  // Growing may move all tracks, so a Track reference must not be used after anything that can add
  // one, event handlers included.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop, bool empty, float mix) {
  const Animation* anim = nullptr;
  if (!empty) {
    anim = set_ ? set_->Find(name) : nullptr;
    if (!anim) {
      Log::Error("AnimationState: no animation '{}' in set '{}'", name, set_ ? set_->name() : std::string("(none)"));
      return nullptr;
    }
  }
  auto e = std::make_shared<TrackEntry>();
  e->animation_ = anim;
  e->name_ = empty ? std::string(AnimationSet::kEmptyName) : name;
  e->track_ = track;
  e->loop_ = loop;
  // An empty entry has no animation to take a length from, so its mix time serves as its duration.
  e->duration_ = empty ? std::max(mix, 0.0f) : std::max(anim->duration, 0.0f);
  return e;
}

void AnimationState::FireStart(const std::shared_ptr<TrackEntry>& e) {
  auto keep = e;
  keep->Start(keep.get());
  Start(keep.get());
}

void AnimationState::FireComplete(const std::shared_ptr<TrackEntry>& e) {
  auto keep = e;
  keep->Complete(keep.get());
  Complete(keep.get());
}

void AnimationState::FireEnd(const std::shared_ptr<TrackEntry>& e) {
  if (!e || e->ended_) return;
  auto keep = e;
  // Set before the handlers run, so a nested call cannot fire End twice for this entry.
  keep->ended_ = true;
  keep->End(keep.get());
  End(keep.get());
}

// The new entry is installed before the old one's End fires, so its handlers already see the new
// one as current.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
  std::shared_ptr<TrackEntry> old = TrackAt(track).current;
  TrackAt(track).current = entry;
  FireEnd(old);
  // A handler of that End may have replaced the entry already.
  if (TrackAt(track).current == entry) FireStart(entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  auto e = Make(track, name, loop, false, 0);
  if (!e) return nullptr;
  // Reached only when Make succeeded, so an unknown name leaves the track and its queue as they
  // were.
  TrackAt(track).queue.clear();
  SetCurrent(track, e);
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  auto e = Make(track, {}, false, true, mixDuration);
  TrackAt(track).queue.clear();
  SetCurrent(track, e);
  return e;
}

// Turns a delay of zero or less into a point on last's track time. A 2 s loop at 5 s gives 2 * (1
// + 2) = 6, the end of the running pass; a delay of -0.5 makes that 5.5.
float AnimationState::QueuedDelay(const TrackEntry& last, float delay) const {
  if (delay > 0) return delay;
  float d = last.duration_;
  if (d > 0) {
    if (last.loop_)
      delay += d * (1 + std::floor(last.trackTime_ / d));
    else
      delay += std::max(d, last.trackTime_);
  } else {
    delay += last.trackTime_;
  }
  return std::max(delay, 0.0f);
}

std::shared_ptr<TrackEntry> AnimationState::Enqueue(int track, std::shared_ptr<TrackEntry> e, float delay) {
  Track& t = TrackAt(track);
  const std::shared_ptr<TrackEntry>& last = t.queue.empty() ? t.current : t.queue.back();
  if (!last) {
    SetCurrent(track, e);
    return e;
  }
  e->delay_ = QueuedDelay(*last, delay);
  t.queue.push_back(e);
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  auto e = Make(track, name, loop, false, 0);
  return e ? Enqueue(track, std::move(e), delay) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  return Enqueue(track, Make(track, {}, false, true, mixDuration), delay);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  std::shared_ptr<TrackEntry> old = std::move(t.current);
  t.current.reset();
  t.queue.clear();
  // Fired after the track is emptied, so an animation that a handler starts here stays.
  FireEnd(old);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current;
}

std::string AnimationState::CurrentAnimationName(int track) const {
  auto e = GetCurrent(track);
  return e ? e->name_ : std::string();
}

void AnimationState::Update(float dt) {
  for (size_t ti = 0; ti < tracks_.size(); ++ti) {
    std::shared_ptr<TrackEntry> cur = tracks_[ti].current;
    if (!cur) continue;
    cur->trackTime_ += dt * cur->timeScale * timeScale;
    int due;
    // Passes that should have completed by now: a 2 s loop at 5 s gives 2, so a long frame still
    // fires Complete for each pass.
    if (cur->duration_ > 0)
      due = cur->loop_ ? static_cast<int>(std::floor(cur->trackTime_ / cur->duration_))
                       : (cur->trackTime_ >= cur->duration_ ? 1 : 0);
    else
      due = 1;
    if (!cur->loop_) due = std::min(due, 1);
    while (cur->completions_ < due && tracks_[ti].current == cur) {
      ++cur->completions_;
      FireComplete(cur);
    }
    // The next queued entry takes over once its delay has passed.
    while (tracks_[ti].current == cur && !tracks_[ti].queue.empty() &&
           cur->trackTime_ >= tracks_[ti].queue.front()->delay_) {
      std::shared_ptr<TrackEntry> next = tracks_[ti].queue.front();
      tracks_[ti].queue.erase(tracks_[ti].queue.begin());
      // The overshoot carries over: switching at 1.3 s with a delay of 1 starts the next entry at
      // 0.3 s.
      next->trackTime_ = cur->trackTime_ - next->delay_;
      SetCurrent(static_cast<int>(ti), next);
      cur = next;
      if (cur->duration_ <= 0 || (!cur->loop_ && cur->trackTime_ >= cur->duration_)) {
        // Already past its end (a zero-length empty animation or a long frame).
        if (tracks_[ti].current == cur && cur->completions_ == 0) {
          // Counted here so that the next Update does not fire it again.
          ++cur->completions_;
          FireComplete(cur);
        }
      }
    }
  }
}

void AnimationState::Draw(DrawList& list) const {
  for (const Track& t : tracks_)
    if (t.current && t.current->animation_ && t.current->animation_->draw)
      t.current->animation_->draw(list, t.current->normalizedTime());
}

}  // namespace engine
