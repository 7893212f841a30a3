#pragma once
// A watchdog that repairs a slow motion left on with nothing inside any detector. Runs on real
// time, so it keeps watching through pauses and slow motion.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace brawlix {

class SlowmotionBackup : public engine::Component {
 public:
  // Real seconds between two repairs.
  float step = 1;

 protected:
  void Awake() override;

 private:
  engine::Routine Watch();
};

}  // namespace brawlix
