#pragma once
// Checks connectivity when it first becomes active and keeps the dark strip behind the banner
// (panelBlack) shown exactly while the banner is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunEnd.h"

namespace engine {
class GameObject;
}

namespace brawlix {

class ShowBanner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panelBlack;

  void CheckBanner();
  void CheckMask(bool isActive);
  // The probe's answer: any non-empty text means connected.
  static bool IsOnline() { return online_; }

  void Start() override;

 private:
  static inline bool online_ = false;
  static inline const engine::ResetAtRunEnd reset_{[] { online_ = false; }};
};

}  // namespace brawlix
