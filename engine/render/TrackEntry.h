#pragma once
// One animation played (or queued) on a track of an AnimationState.
//
// Events: Start when it becomes the track's current entry; Complete each time it reaches the end
// of its duration (every loop when looping; once otherwise); End when it stops being current
// (replaced, cleared, or followed by the next queued entry). A finished entry that does not loop
// stays current on its last frame until something replaces it.
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct Animation;
class AnimationState;

class TrackEntry {
 public:
  const std::string& animationName() const { return name_; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  float duration() const { return duration_; }
  // Seconds since it started (times its own and the state's time scale).
  float trackTime() const { return trackTime_; }
  // Time within the current loop, 0..duration.
  float animationTime() const;
  float normalizedTime() const;
  bool isComplete() const { return completions_ > 0; }
  int completions() const { return completions_; }
  bool isEmpty() const { return animation_ == nullptr; }
  // Before it starts: seconds after the previous entry's start at which it takes over.
  float delay() const { return delay_; }

  float timeScale = 1;

  Event<TrackEntry*> Start, Complete, End;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;  // null for the empty animation
  std::string name_;
  int track_ = 0;
  bool loop_ = false;
  float duration_ = 0;
  float trackTime_ = 0;
  float delay_ = 0;
  int completions_ = 0;
  bool ended_ = false;
};

}  // namespace engine
