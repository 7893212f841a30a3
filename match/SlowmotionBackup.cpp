#include "match/SlowmotionBackup.h"

#include "match/SlowmotionController.h"

namespace brawlix {

void SlowmotionBackup::Awake() { StartRoutine(Watch()); }

engine::Routine SlowmotionBackup::Watch() {
  for (;;) {
    co_await engine::RealSeconds(step);
    try {
      if (auto* c = SlowmotionController::Instance()) c->ManualRefresh();
    } catch (...) {
      // The watchdog must outlive whatever broke the controller.
    }
  }
}

}  // namespace brawlix
