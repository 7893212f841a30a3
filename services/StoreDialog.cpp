/*
 * Builds the purchase dialog on an overlay of its own and reports the player's choice at most
 * once. Both buttons end in Finish, which takes the dialog down and then calls back. The component
 * sits on the canvas object itself, so destroying that one object removes the whole dialog.
 */
#include "services/StoreDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ServiceUi.h"

namespace brawlix {

using engine::Color;
using namespace service_ui;

StoreDialog* StoreDialog::Open(const std::string& productId, std::function<void(bool bought)> answered) {
  engine::Canvas* canvas = Overlay("Store Dialog", 1010);
  auto* self = canvas->gameObject()->AddComponent<StoreDialog>();
  self->productId_ = productId;
  self->answered_ = std::move(answered);
  engine::Transform* root = canvas->transform();
  Fill(Node("Dimmer", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), Color{0, 0, 0, 0.6f});
  engine::RectTransform* card = Node("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 520});
  engine::Image* bg = Fill(card, Color::Hex(0xfbfaf6));
  bg->SetRoundedRect(30);
  bg->SetShadow({0, -8}, 18, Color{0, 0, 0, 0.4f});
  AddLabel(Node("Title", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 80}), "Confirm purchase", 56,
           Color::Hex(0x1d2230), engine::TextAnchor::MiddleCenter, true);
  AddLabel(Node("Product", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {-80, 60}), productId, 32,
           Color::Hex(0x5b6374));
  AddLabel(Node("Note", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -230}, {-80, 50}),
           "Local test store: nothing is charged", 28, Color::Hex(0x8a91a0));
  // The buttons are 340 wide and centred 210 to either side, which leaves 80 between them. Their
  // handlers hold a bare pointer to the dialog, which sits on the canvas these buttons belong to.
  MakeButton("Cancel", card->transform(), {0.5f, 0}, {-210, 100}, {340, 110}, "Cancel", Color::Hex(0x8a91a0),
             [self] { self->Cancel(); });
  MakeButton("Buy", card->transform(), {0.5f, 0}, {210, 100}, {340, 110}, "Buy", Color::Hex(0x2fb36b),
             [self] { self->Buy(); });
  return self;
}

void StoreDialog::Finish(bool bought) {
  // A later call, say Cancel after Buy, stops here.
  if (done_) return;
  done_ = true;
  // Moved to a local first, so the call below needs nothing from the dialog once it has been given
  // up for destruction.
  auto answered = std::move(answered_);
  engine::Destroy(gameObject());
  if (answered) answered(bought);
}

}  // namespace brawlix
