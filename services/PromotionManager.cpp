/*
 * Keeps a button in a screen corner in step with the last set-up, the size of the downloaded
 * picture and the canShow flag. Setting up, showing, hiding and a finished download each end in
 * Refresh, which hides the button or rebuilds it from the current fields. Set-up and show may
 * therefore come in either order.
 */
#include "services/PromotionManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/PublisherBridge.h"
#include "services/ServiceUi.h"
#include "services/Services.h"
#include "services/WebClient.h"

namespace brawlix {

void PromotionManager::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, engine::Vec2 s,
                                           CrossPromotionPosition p) {
  CrossPromotionUrl = clickUrl;
  ImageUrl = imageUrl;
  size = s;
  position = p;
  TextureLoaded = {};
  // Even a set-up with empty addresses takes a new number, so a download begun under request 1
  // finds request_ at 2 and is dropped.
  const int request = ++request_;
  if (!clickUrl.empty() && !imageUrl.empty()) {
    engine::Ref<PromotionManager> self(this);
    Services::Web().GetPicture(imageUrl, [self, request](engine::Vec2 picture) {
      // A newer set-up replaces an older download still on its way.
      if (!self || self->request_ != request) return;
      self->TextureLoaded = picture;
      self->Refresh();
    });
  }
  // TextureLoaded was zeroed above, so until the new picture arrives this hides the button of the
  // previous set-up.
  Refresh();
}

void PromotionManager::ShowPromotion() {
  canShow = true;
  Refresh();
}

void PromotionManager::HidePromotion() {
  canShow = false;
  Refresh();
}

void PromotionManager::OnPressed() {
  engine::Device::OpenURL(CrossPromotionUrl);
  PublisherBridge::LogEvent("click_cross_promotion");
}

void PromotionManager::Refresh() {
  const bool visible = canShow && IsPictureLoaded();
  if (!visible) {
    if (button_) button_->SetActive(false);
    return;
  }
  // Size and corner may have changed, so the button is built anew; button_ holds the canvas
  // object, and the picture under it goes too.
  if (button_) engine::Destroy(button_.Get());
  engine::Canvas* canvas = service_ui::Overlay("Cross Promotion", 980);
  // The size is in screen pixels; the canvas counts reference units.
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // At a scale of 2, a size of 300 by 200 pixels becomes 150 by 100 units, and the 10 pixel margin
  // becomes 5.
  const engine::Vec2 units{size.x / scale, size.y / scale};
  const float margin = 10 / scale;
  const bool left = position == CrossPromotionPosition::TopLeft || position == CrossPromotionPosition::BottomLeft;
  const bool top = position == CrossPromotionPosition::TopLeft || position == CrossPromotionPosition::TopRight;
  const engine::Vec2 corner{left ? 0.f : 1.f, top ? 1.f : 0.f};
  // The offset points inwards from the corner: top right is corner (1, 1) with offset (-margin,
  // -margin).
  engine::RectTransform* rt = service_ui::Node("Picture", canvas->transform(), corner, corner, corner,
                                               {left ? margin : -margin, top ? -margin : margin}, units);
  service_ui::Fill(rt, engine::Color::Hex(0xffc94a))->SetRoundedRect(units.x * 0.18f);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  engine::Ref<PromotionManager> self(this);
  button->onClick += [self] {
    if (self) self->OnPressed();
  };
  button_ = canvas->gameObject();
}

void PromotionManager::OnDestroy() {
  if (button_) engine::Destroy(button_.Get());
}

}  // namespace brawlix
