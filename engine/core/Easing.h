#pragma once
// Standard easing functions on normalised time. Every ease maps 0 to 0 and 1 to 1 exactly, so a
// tween lands on its end value; Back and Elastic leave [0, 1] in between.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  // t is clamped to [0, 1].
  static float Evaluate(Ease ease, float t);
  // "OutBack" and so on, for eases named in data files.
  static std::string_view Name(Ease ease);
  static std::optional<Ease> FromName(std::string_view name);
  static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace engine
