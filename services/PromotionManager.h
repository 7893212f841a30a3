#pragma once
// The cross-promotion picture: a button in a screen corner that opens a link. Nothing in the game
// switches it on; the remote configuration only sets it up.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "services/CrossPromotionPosition.h"

namespace engine {
class GameObject;
}

namespace brawlix {

class PromotionManager : public engine::Component {
 public:
  std::string CrossPromotionUrl;
  std::string ImageUrl;
  // The downloaded picture's size in pixels; zero until it is loaded.
  engine::Vec2 TextureLoaded{};
  bool canShow = false;
  engine::Vec2 size{};
  CrossPromotionPosition position = CrossPromotionPosition::BottomLeft;

  void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, engine::Vec2 size,
                           CrossPromotionPosition position);
  void ShowPromotion();
  void HidePromotion();
  // What a press on the picture does.
  void OnPressed();
  bool IsPictureLoaded() const { return TextureLoaded.x > 0 && TextureLoaded.y > 0; }

  void OnDestroy() override;

 private:
  void Refresh();
  engine::Ref<engine::GameObject> button_;
  int request_ = 0;
};

}  // namespace brawlix
