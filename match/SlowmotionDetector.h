#pragma once
// A trigger zone around one of the player's limbs or held weapons. It counts the enemy bodies
// (limbs, weapons, traps) inside and reports each coming and going to the slow-motion controller.
// Its physics layer decides what it sees.
#include <algorithm>
#include <cstdint>

#include "engine/core/Component.h"

namespace brawlix {

class SlowmotionDetector : public engine::Component {
 public:
  // Slot in SlowmotionController::detectors: 0..9 limbs in BodyPartName order, 10/11 weapons.
  int32_t partIndex = 0;
  uint32_t bit = 0;

  int32_t ApproachingNumber() const { return approachingNumber_; }
  void SetApproachingNumber(int32_t v) { approachingNumber_ = std::max(v, 0); }

 protected:
  // A limb zone registers its slot; weapon zones are registered by the hand that takes them.
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  int32_t approachingNumber_ = 0;
};

}  // namespace brawlix
