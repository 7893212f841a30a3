/*
 * Shows or hides the rating prompt's prize and sizes its main pane to match: 766 high with the
 * prize, 675 without.
 */
#include "menus/UIConfigManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "services/PublisherBridge.h"

namespace brawlix {

bool UIConfigManager::Prized() { return RateUsPrized || PublisherBridge::RateUsPrized(); }

void UIConfigManager::ConfigRateUs() {
  if (rateUsPrize) rateUsPrize->SetActive(Prized());
  if (mainPaneRateUs) mainPaneRateUs->SetSizeDelta(Prized() ? engine::Vec2{790, 766} : engine::Vec2{790, 675});
}

}  // namespace brawlix
