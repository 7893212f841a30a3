/*
 * Maps running time to clip position: 2.5 s on a 1 s loop reads 0.5; zero duration normalizes to
 * 1.
 */
#include "engine/render/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::animationTime() const {
  if (duration_ <= 0) return 0;
  if (loop_) return std::fmod(trackTime_, duration_);
  return std::min(trackTime_, duration_);
}

float TrackEntry::normalizedTime() const {
  if (duration_ <= 0) return 1;
  return animationTime() / duration_;
}

}  // namespace engine
