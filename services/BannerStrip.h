#pragma once
// The local ad service's banner in a window: a strip at the bottom centre of the screen.
#include "engine/core/Component.h"

namespace brawlix {

class BannerStrip : public engine::Component {
 public:
  static BannerStrip* Create();
  void SetShown(bool shown);
  bool shown() const;
};

}  // namespace brawlix
