#pragma once
// The one place the menus show or hide the banner advertisement, so the screen stack's choice
// reaches the ad facade through a single call.
#include "engine/core/RunEnd.h"

namespace brawlix {

class BannerSwitch {
 public:
  static void Set(bool shown);
  // What was last asked, and how many times (tests, the driver).
  static bool Shown() { return shown_; }
  static int Calls() { return calls_; }

 private:
  static inline bool shown_ = false;
  static inline int calls_ = 0;
  static inline const engine::ResetAtRunEnd reset_{[] {
    shown_ = false;
    calls_ = 0;
  }};
};

}  // namespace brawlix
