/*
 * Draws a fixed banner at the bottom centre of its own overlay canvas. Create builds it once,
 * hidden, and SetShown then switches the whole canvas object on or off.
 */
#include "services/BannerStrip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ServiceUi.h"

namespace brawlix {

using namespace service_ui;

BannerStrip* BannerStrip::Create() {
  engine::Canvas* canvas = Overlay("Banner Strip", 990);
  auto* self = canvas->gameObject()->AddComponent<BannerStrip>();
  // A phone banner's 320 x 50 shape at the scale of the 1080-unit canvas.
  engine::RectTransform* strip =
      Node("Banner", canvas->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {900, 140});
  engine::Image* img = Fill(strip, engine::Color::Hex(0xf4f1e8));
  img->SetOutline(3, engine::Color::Hex(0xc9c2ad));
  AddLabel(Node("Text", strip->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Ad banner", 44,
           engine::Color::Hex(0x6b6455), engine::TextAnchor::MiddleCenter, true);
  // Starts inactive, so nothing is seen until SetShown(true) is called.
  canvas->gameObject()->SetActive(false);
  return self;
}

void BannerStrip::SetShown(bool shown) {
  // The object is touched only when its state differs, so repeated calls with the same value do
  // nothing.
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

// The object's active flag is the only record of visibility, so no second flag can disagree with
// it.
bool BannerStrip::shown() const { return gameObject()->activeSelf(); }

}  // namespace brawlix
