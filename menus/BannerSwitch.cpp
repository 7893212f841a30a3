#include "menus/BannerSwitch.h"

#include "engine/core/Log.h"
#include "services/AdPacing.h"

namespace brawlix {

void BannerSwitch::Set(bool shown) {
  ++calls_;
  if (shown != shown_) engine::Log::Info("{}", shown ? "Banner shown" : "Banner hidden");
  shown_ = shown;
  // The facade keeps it hidden after the ad-free purchase; without services (tests, demos) only
  // the choice is kept.
  if (AdPacing* ads = AdPacing::Instance()) {
    if (shown)
      ads->ShowBannerAd();
    else
      ads->HideBannerAd();
  }
}

}  // namespace brawlix
