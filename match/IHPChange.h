#pragma once

namespace brawlix {

// A health display fed from the event bus.
class IHPChange {
 public:
  virtual ~IHPChange() = default;
  // hpPercent: the health fraction, 0 to 1.
  virtual void OnHPChanged(float hpPercent) = 0;
  virtual void OnInvisible() = 0;
};

}  // namespace brawlix
