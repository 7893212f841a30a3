/*
 * Carries a chosen chapter card into the level screen. OnChosen remembers the card, OnUsed
 * enlarges it and lifts it above the dimming, and OnOpened spreads a copy of its background before
 * switching screens. The copy stays in tempBg until DestroyTempBG removes it. OnUsed depends on
 * the card from OnChosen, while OnOpened gets its background as an argument.
 */
#include "menus/ScreenMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"

namespace brawlix {

void ScreenMask::OnChosen(engine::RectTransform* item, engine::Component*, std::function<void()>) {
  itemTransform = item;
}

void ScreenMask::OnUnchosen() {
  if (!image) return;
  image->SetEnabled(false);
  engine::Color c = image->color();
  c.a = 0.3f;
  image->SetColor(c);
}

void ScreenMask::OnUsed(std::function<void()> callback) {
  if (image) {
    engine::Color c = image->color();
    c.a = 0.7f;
    image->SetColor(c);
  }
  engine::RectTransform* card = itemTransform.Get();
  // Without a card there is nothing to animate, so the callback runs at once and the dimming image
  // is not enabled here.
  if (!card) {
    if (callback) callback();
    return;
  }
  engine::Ref<ScreenMask> self(this);
  engine::Ref<engine::RectTransform> cardRef(card);
  // The card grows by a fifth, for example from 200 x 300 to 240 x 360. If this overlay is
  // destroyed before the end, the callback does not run; if only the card is gone, it still does.
  engine::UiTween::SizeDelta(card, card->sizeDelta() * 1.2f, 0.15f).OnComplete([self, cardRef, callback] {
    if (!self) return;
    if (self->image) self->image->SetEnabled(true);
    // Above the dimming.
    if (cardRef) cardRef->transform()->SetParent(self->transform(), true);
    if (callback) callback();
  });
}

void ScreenMask::OnOpened(engine::RectTransform* bg, bool autoOpened) {
  // While a copy exists, a further request is ignored unless it is an automatic opening.
  if (!autoOpened && tempBg) return;
  if (!bg) return;
  // A stand-in for the card's background with its look and world placement.
  engine::RectTransform* copy = engine::RectTransform::Create("Temp Bg", transform());
  engine::Rect world = bg->GetWorldRect();
  copy->SetSizeDelta(bg->rect().size());
  copy->transform()->SetPosition({world.center().x, world.center().y, 0});
  copy->gameObject()->SetTag("EventHolder");
  auto* img = copy->gameObject()->AddComponent<engine::Image>();
  if (auto* src = bg->gameObject()->GetComponent<engine::Image>()) {
    img->SetColor(src->color());
    img->SetShape(src->shape());
    img->SetCornerRadius(src->cornerRadius());
    if (src->shape() == engine::Image::Shape::Icon) img->SetIcon(src->icon());
  }
  img->SetRaycastTarget(true);
  engine::Vec2 pos = copy->anchoredPosition();
  engine::Vec2 size = copy->sizeDelta();
  copy->SetAnchors({0, 0}, {1, 1});
  copy->SetLocalScale({1, 1, 1});
  // Keep the card's placement for the first frame, then spread to the whole overlay.
  engine::RectTransform* parent = copy->parentRect();
  if (parent) {
    engine::Vec2 full = parent->rect().size();
    // With anchors stretched to the parent, the size delta is the difference from the parent's
    // size. A 300 x 400 card in a 1080 x 1920 overlay starts at (-780, -1520), and the tween to
    // zero makes it fill the overlay.
    copy->SetSizeDelta(size - full);
    copy->SetAnchoredPosition(pos);
  }
  tempBg = copy;
  engine::UiTween::AnchorPos(copy, {0, 0}, 0.2f);
  engine::UiTween::SizeDelta(copy, {0, 0}, 0.2f).OnComplete([] {
    // Both managers are looked up only when the spread ends, and the screen change is skipped if
    // either is missing.
    auto* m = UIScreenManager::Instance();
    auto* e = UIScreenEvent::Instance();
    if (m && e) e->ScreenOn(m->GetScreen(MenuScreenName::SelectLevel));
  });
}

void ScreenMask::DestroyTempBG() {
  if (tempBg) engine::Destroy(tempBg->gameObject());
  // Clearing the reference lets OnOpened accept a normal request again.
  tempBg = nullptr;
}

void ScreenMask::OnPointerClick(engine::PointerEventData& e) {
  engine::GameObject* o = e.pointerCurrentRaycast.gameObject.Get();
  if (o && o->CompareTag("FirstItem") && tutorialClick) {
    // The callback is taken out before it runs, so it fires once and may set a new tutorialClick
    // itself.
    auto cb = std::move(tutorialClick);
    tutorialClick = nullptr;
    cb();
  }
}

}  // namespace brawlix
