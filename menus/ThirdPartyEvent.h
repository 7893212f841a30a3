#pragma once
// For buttons of any scene that leave the screen: the carried settings pop-up, the store page.
#include "engine/core/Component.h"

namespace brawlix {

class ThirdPartyEvent : public engine::Component {
 public:
  void SettingOpen();
  // The build's store page, through the phone's browser hand-off.
  void OpenStore();
};

}  // namespace brawlix
