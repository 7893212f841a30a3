#pragma once
// The stand-in for a skeletal-animation data asset: named animations, each a duration and a
// procedural drawing of its pose at a normalised time (0 at the start, 1 at the end). Drawings
// use the DrawList in the animation's own units (the caller has pushed the transform to screen).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DrawList;

using AnimationDraw = std::function<void(DrawList& list, float normalizedTime)>;

struct Animation {
  std::string name;
  float duration = 1;
  AnimationDraw draw;
};

class AnimationSet {
 public:
  // The name current-animation queries report for the empty animation.
  static constexpr std::string_view kEmptyName = "<empty>";

  explicit AnimationSet(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Adds or replaces an animation.
  AnimationSet& Add(std::string animation, float duration, AnimationDraw draw);
  const Animation* Find(std::string_view animation) const;
  std::vector<std::string> Names() const;

 private:
  std::string name_;
  std::vector<Animation> animations_;
};

}  // namespace engine
