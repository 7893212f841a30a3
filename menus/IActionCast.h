#pragma once
#include <functional>

namespace brawlix {

// A piece that runs its own action and calls back when it is over.
class IActionCast {
 public:
  virtual ~IActionCast() = default;
  virtual void Cast(std::function<void()> callback) = 0;
};

}  // namespace brawlix
