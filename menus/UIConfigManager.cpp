#include "menus/UIConfigManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace brawlix {

void UIConfigManager::ConfigRateUs() {
  if (rateUsPrize) rateUsPrize->SetActive(RateUsPrized);
  if (mainPaneRateUs) mainPaneRateUs->SetSizeDelta(RateUsPrized ? engine::Vec2{790, 766} : engine::Vec2{790, 675});
}

}  // namespace brawlix
