/*
 * Forwards button taps to the carrier's settings pop-up or to the store address, logging a warning
 * when there is no carrier to open the settings.
 */
#include "menus/ThirdPartyEvent.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "menus/RateUsController.h"
#include "menus/Traveler.h"

namespace brawlix {

void ThirdPartyEvent::SettingOpen() {
  if (auto* t = Traveler::Instance())
    t->OpenSetting();
  else
    engine::Log::Warning("Something wrong! No settings to open");
}

void ThirdPartyEvent::OpenStore() { engine::Device::OpenURL(RateUsController::StoreUrl()); }

}  // namespace brawlix
