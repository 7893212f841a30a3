/*
 * Holds the state of one panel and puts its items in their starting places. OnGameStart parks
 * everything, OnOpened switches the panel on, and OnClosed switches it off once the animator has
 * finished with it.
 */
#include "menus/UIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brawlix {

void UIScreen::OnGameStart() {
  for (size_t i = 0; i < wipedList.size() && i < wipedPosList.size(); ++i)
    if (wipedList[i]) wipedList[i]->SetAnchoredPosition(wipedPosList[i]);
  // Popped items start at scale 0, ready to be scaled in.
  for (auto& p : poppedList)
    if (p) p->SetLocalScale({0, 0, 0});
  gameObject()->SetActive(false);
  open_ = false;
  if (isPopUp) {
    transform()->SetLocalScale({0, 0, 0});
    if (bgMask) {
      engine::Color c = bgMask->color();
      c.a = 0;
      bgMask->SetColor(c);
    }
  }
}

void UIScreen::OnOpened() {
  open_ = true;
  gameObject()->SetActive(true);
  openedEvent.Invoke();
  for (auto& p : poppedList) {
    if (!p) continue;
    // A scale tween left running would overwrite the zero set next.
    engine::Tweens::Kill(p.Get());
    p->SetLocalScale({0, 0, 0});
  }
}

void UIScreen::OnClosed() {
  open_ = false;
  gameObject()->SetActive(false);
  closedEvent.Invoke();
}

void UIScreen::MaskBack() {
  if (!bgMask) return;
  engine::Transform* m = bgMask->transform();
  if (m->parent() != transform()) m->SetParent(transform(), false);
  // Index 0 draws the background behind the screen's other children.
  m->SetSiblingIndex(0);
}

}  // namespace brawlix
