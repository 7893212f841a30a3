#pragma once
// Plays animations of an AnimationSet on numbered tracks, like a skeletal-animation runtime:
// SetAnimation replaces a track's animation now, AddAnimation queues one after it, the empty
// animation ("<empty>") clears a track's pose, ClearTrack stops it. Higher tracks draw on top.
// Events fire on the entries and on the state (after the entry's own handlers).
// Usable on its own: the UI's skeleton graphic owns one, calls Update and Draw.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/TrackEntry.h"

namespace engine {

class AnimationSet;
class DrawList;

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const AnimationSet> set = nullptr);

  void SetAnimationSet(std::shared_ptr<const AnimationSet> set);
  const std::shared_ptr<const AnimationSet>& animationSet() const { return set_; }

  // Null (and an error logged) when the set has no such animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // Queued after the track's last entry; delay <= 0 means when that entry completes (plus delay).
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration = 0);
  std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration = 0, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // Name of the track's current animation: "<empty>" for the empty one, "" for no entry at all.
  std::string CurrentAnimationName(int track = 0) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  float timeScale = 1;

  void Update(float dt);
  void Draw(DrawList& list) const;

  Event<TrackEntry*> Start, Complete, End;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  Track& TrackAt(int track);
  std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop, bool empty, float mix);
  void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
  // Plays e now on an idle track, otherwise queues it after the track's last entry.
  std::shared_ptr<TrackEntry> Enqueue(int track, std::shared_ptr<TrackEntry> e, float delay);
  void FireEnd(const std::shared_ptr<TrackEntry>& e);
  void FireStart(const std::shared_ptr<TrackEntry>& e);
  void FireComplete(const std::shared_ptr<TrackEntry>& e);
  float QueuedDelay(const TrackEntry& last, float delay) const;

  std::shared_ptr<const AnimationSet> set_;
  std::vector<Track> tracks_;
};

}  // namespace engine
