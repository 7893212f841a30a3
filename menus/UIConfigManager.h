#pragma once
// Remote-configured looks of the menus: whether the rating prompt shows its gold prize.
#include "engine/core/Object.h"
#include "engine/core/RunEnd.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace brawlix {

class UIConfigManager : public Singleton<UIConfigManager> {
 public:
  engine::Ref<engine::GameObject> rateUsPrize;
  engine::Ref<engine::RectTransform> mainPaneRateUs;
  // Set from the remote value "Rate_Type" (1 = the rating pays a prize).
  static inline bool RateUsPrized = false;
  static inline const engine::ResetAtRunEnd resetPrized{[] { RateUsPrized = false; }};
  // The flag, or the remote value itself when the bridge has fetched it.
  static bool Prized();

  void ConfigRateUs();
};

}  // namespace brawlix
