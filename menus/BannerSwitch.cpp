#include "menus/BannerSwitch.h"

#include "engine/core/Log.h"
#include "services/ApplovinBridge.h"

namespace brawlix {

void BannerSwitch::Set(bool shown) {
  ++calls_;
  if (shown != shown_) engine::Log::Info("{}", shown ? "Banner shown" : "Banner hidden");
  shown_ = shown;
  // The facade keeps it hidden after the ad-free purchase; without services (tests, demos) only
  // the choice is kept.
  if (ApplovinBridge* ads = ApplovinBridge::Instance()) {
    if (shown)
      ads->ShowBannerAdsApplovin();
    else
      ads->HidenBannerAdsApplovin();
  }
}

}  // namespace brawlix
