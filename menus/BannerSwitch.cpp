#include "menus/BannerSwitch.h"

#include "engine/core/Log.h"

namespace brawlix {

void BannerSwitch::Set(bool shown) {
  ++calls_;
  if (shown != shown_) engine::Log::Info("{}", shown ? "Banner shown" : "Banner hidden");
  shown_ = shown;
}

}  // namespace brawlix
