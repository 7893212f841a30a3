/*
 * Keeps animations in a flat list in the order they were added; names stay unique because Add
 * overwrites a match in place.
 */
#include "engine/render/AnimationSet.h"

namespace engine {

AnimationSet& AnimationSet::Add(std::string animation, float duration, AnimationDraw draw) {
  for (Animation& a : animations_)
    if (a.name == animation) {
      a.duration = duration;
      a.draw = std::move(draw);
      return *this;
    }
  // Appending may move the list, which invalidates pointers that Find returned earlier.
  animations_.push_back({std::move(animation), duration, std::move(draw)});
  return *this;
}

const Animation* AnimationSet::Find(std::string_view animation) const {
  for (const Animation& a : animations_)
    if (a.name == animation) return &a;
  return nullptr;
}

std::vector<std::string> AnimationSet::Names() const {
  std::vector<std::string> out;
  for (const Animation& a : animations_) out.push_back(a.name);
  return out;
}

}  // namespace engine
