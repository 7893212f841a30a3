#include "services/ShowBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AdMediation.h"
#include "services/AdPacing.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/WebClient.h"

namespace brawlix {

void ShowBanner::Start() { CheckBanner(); }

void ShowBanner::CheckBanner() {
  engine::Log::Info("Check Banner");
  engine::Ref<ShowBanner> self(this);
  Services::Web().GetText(ServiceSettings::Current().probeUrl, [self](std::string text) {
    if (!self) return;  // the scene that asked is gone
    online_ = !text.empty();
    AdPacing* bridge = AdPacing::Instance();
    AdMediation* ads = bridge ? bridge->adMediation.Get() : nullptr;
    if (!online_) {
      self->CheckMask(false);
      if (ads) ads->HideBanner();
      return;
    }
    // Connected: the strip follows the banner, which shows only where the screen on top wants it.
    self->CheckMask(ads && ads->IsBannerVisible());
  });
}

void ShowBanner::CheckMask(bool isActive) {
  if (panelBlack && panelBlack->activeSelf() != isActive) panelBlack->SetActive(isActive);
}

}  // namespace brawlix
